/*
 * Backs the shop cache's commands. It sends `cache` to its subcommand and gives the subcommands
 * the pieces they share: the cache folder, a name for each stored entry, and how an entry is shown
 * in JSON or text. NomesDasEntradas reads every saved list in the cache's list folder with the
 * listing's page reader and maps each SHA-256 key to the file and release that published it.
 * EscreverEntradaEmJson and NomeParaMostrar look entries up in that map and fall back to null or a
 * shortened hash when no list names them. Entry times are file-clock points, converted to the
 * system clock before they are formatted.
 */
#include "tools/korvane-cli/ComandoCache.h"

#include "catalog/HoraLocal.h"
#include "catalog/TLeitorDePagina.h"
#include "install/Caminhos.h"
#include "install/ListaSalvaNaLoja.h"
#include "textos/TextosComuns.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/TEscritorJson.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace {

// to_sys may give a duration other than system_clock's, so the cast turns the result into a plain
// system_clock::time_point.
std::chrono::system_clock::time_point NoRelogioDoSistema(std::filesystem::file_time_type hora) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(hora));
}

// Every release of the saved list, read by the listing's own reader; a list it refuses names
// nothing.
void LerNomes(const std::filesystem::path& arquivo, std::map<std::string, TNomeDaEntrada>& nomes) {
    // Declared outside the try, so pages read before an exception or a refused page still reach
    // the naming loop below.
    TCatalogo catalogo;
    try {
        const auto leitura = AbrirListaSalva(arquivo);
        // No list could be opened at this path, so nothing is added.
        if (!leitura) {
            return;
        }
        TLeitorDePagina leitor("", [](std::string_view) { return false; });
        while (auto corpo = leitura->ProximaPagina()) {
            // The first page the reader refuses ends the reading; the pages read before it stay in
            // the catalog.
            if (!leitor.LerPagina(std::move(*corpo), catalogo)) {
                break;
            }
        }
    } catch (const std::exception&) {
        // The releases read before the fault still name their files.
    }
    for (const auto& release : catalogo) {
        for (const auto& asset : release->Assets) {
            // Only assets whose digest ChaveNaLoja turns into a key are named. When two lists
            // publish the same digest, try_emplace keeps the first name seen, and directory
            // iteration order is unspecified, so which list wins is not fixed.
            if (const auto hex = ChaveNaLoja(TConteudoPublicado{asset->Digest})) {
                nomes.try_emplace(*hex, TNomeDaEntrada{asset->Nome, release->Tag});
            }
        }
    }
}

}  // namespace

// Takes off the subcommand name and passes the rest to its handler. Example: {"status","--json"}
// calls ComandoCacheStatus({"--json"}). An empty list or an unknown name throws TErroDeUso.
int ComandoCache(const std::vector<std::string>& argumentos) {
    if (argumentos.empty()) {
        throw TErroDeUso(TextoDaFaltaDoSubcomando());
    }
    const std::vector<std::string> resto(argumentos.begin() + 1, argumentos.end());
    if (argumentos[0] == "baixar") {
        return ComandoCacheBaixar(resto);
    }
    if (argumentos[0] == "status") {
        return ComandoCacheStatus(resto);
    }
    if (argumentos[0] == "limpar") {
        return ComandoCacheLimpar(resto);
    }
    throw TErroDeUso(TextoDoSubcomandoDesconhecido(argumentos[0]));
}

std::filesystem::path PastaDaCache(const std::optional<std::string>& opcao,
                                   const TConfiguracao& config) {
    if (opcao) {
        // An empty --cache is refused instead of falling back to the configured folder.
        if (opcao->empty()) {
            throw TErroDeUso(TextoDaPastaVazia("--cache"));
        }
        return CaminhoDeUtf8(*opcao);
    }
    if (config.CacheDaLoja.empty()) {
        throw TErroDeUso(kFaltaACache);
    }
    return config.CacheDaLoja;
}

std::map<std::string, TNomeDaEntrada> NomesDasEntradas(const TCacheDaLoja& cache) {
    std::map<std::string, TNomeDaEntrada> nomes;
    std::error_code erro;
    // An error opening or advancing the list folder ends the loop quietly and keeps the names
    // gathered so far; a missing folder gives an empty map.
    for (std::filesystem::directory_iterator pasta(PastaDasListas(cache), erro), fim;
         !erro && pasta != fim; pasta.increment(erro)) {
        // Files whose names start with .korvane- are skipped and not read as lists.
        if (!pasta->path().filename().string().starts_with(".korvane-")) {
            LerNomes(pasta->path(), nomes);
        }
    }
    return nomes;
}

void EscreverEntradaEmJson(TEscritorJson& json, const TEntradaDaLoja& entrada,
                           const std::map<std::string, TNomeDaEntrada>& nomes) {
    const auto nome = nomes.find(entrada.Hex);
    const std::time_t segundos =
        std::chrono::system_clock::to_time_t(NoRelogioDoSistema(entrada.UltimoUso));
    // gmtime_s and gmtime_r take their arguments in opposite order; both fill utc with the UTC
    // breakdown of segundos.
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &segundos);
#else
    gmtime_r(&segundos, &utc);
#endif
    char quando[32];
    // The ISO 8601 text is 20 characters plus the terminator, which fits the 32-byte buffer.
    std::strftime(quando, sizeof quando, "%Y-%m-%dT%H:%M:%SZ", &utc);
    json.AbrirObjeto().Texto("sha256", entrada.Hex);
    if (nome != nomes.end()) {
        json.Texto("file", nome->second.Arquivo).Texto("release", nome->second.Tag);
    } else {
        json.Nulo("file").Nulo("release");
    }
    json.Numero("size", entrada.Tamanho)
        .Logico("signed", entrada.Assinada)
        .Texto("lastUse", quando)
        .Fechar();
}

std::string NomeParaMostrar(const TEntradaDaLoja& entrada,
                            const std::map<std::string, TNomeDaEntrada>& nomes) {
    const auto nome = nomes.find(entrada.Hex);
    // Example: an unnamed entry whose Hex begins 0123456789abcdef is shown as "? 0123456789ab";
    // substr returns the whole string when Hex is shorter than 12.
    return nome != nomes.end() ? nome->second.Arquivo : "? " + entrada.Hex.substr(0, 12);
}

std::string HoraParaMostrar(std::filesystem::file_time_type hora) {
    // Formatted in local time with the shared kFormatoDaHoraEData, while the JSON uses UTC.
    const std::tm local = HoraLocal(NoRelogioDoSistema(hora));
    char texto[32];
    std::strftime(texto, sizeof texto, kFormatoDaHoraEData, &local);
    return texto;
}
