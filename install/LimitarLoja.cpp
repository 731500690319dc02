/*
 * Trims a shop's cache in least-recently-used order until both its size limit and the disk's
 * free-space floor are met. Counts are updated from each removed entry's listed size rather than
 * by asking the disk again.
 */
#include "install/LimitarLoja.h"

#include <optional>
#include <system_error>

namespace {

// The disk's free bytes; none when the system does not say (a share may not).
std::optional<std::uint64_t> LivreNoDisco(const std::filesystem::path& pasta) {
    std::error_code erro;
    const auto espaco = std::filesystem::space(pasta, erro);
    // An available count with all bits set is taken as the system not knowing, and the free-space
    // rule is then ignored.
    if (erro || espaco.available == static_cast<std::uintmax_t>(-1)) {
        return std::nullopt;
    }
    return espaco.available;
}

}  // namespace

std::vector<TEntradaDaLoja> LimitarCacheDaLoja(const TCacheDaLoja& cache,
                                               const TLimiteDaLoja& limite,
                                               std::string_view manter) {
    const std::vector<TEntradaDaLoja> entradas = ListarEntradasDaLoja(cache);
    std::uint64_t usado = EspacoDasEntradas(entradas);
    std::optional<std::uint64_t> livre = LivreNoDisco(cache.Pasta());
    // With TamanhoMaximo 100 and entries of 40, 50 and 30 bytes, 120 passes it; removing the
    // 40-byte one leaves 80 and the loop stops.
    const auto passou = [&] {
        return usado > limite.TamanhoMaximo || (livre && *livre < limite.LivreMinimo);
    };
    std::vector<TEntradaDaLoja> removidas;
    for (const TEntradaDaLoja& entrada : entradas) {
        if (!passou()) {
            break;
        }
        if (entrada.Hex == manter) {
            continue;
        }
        try {
            cache.Descartar(entrada.Hex);
        } catch (const std::exception&) {
            continue;  // read-only, or in use on Windows: the next one may go
        }
        usado -= entrada.Tamanho;
        if (livre) {
            *livre += entrada.Tamanho;
        }
        removidas.push_back(entrada);
    }
    return removidas;
}
