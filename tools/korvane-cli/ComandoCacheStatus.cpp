/*
 * Implements `cache status`, which lists every entry of the shop cache with its name, release,
 * size and last use, followed by the totals. LerStatus gathers the entries, their names from the
 * saved lists, the space they use and the disk's free space into one TStatusDaCache. Either the
 * JSON printer or the table printer then writes it. A failure leaves the status empty: the JSON is
 * still printed with an "error", but the table is not.
 */
#include "textos/TextosDasFalhas.h"
#include "tools/korvane-cli/ComandoCache.h"

#include "install/Caminhos.h"
#include "textos/TextosComuns.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <stdexcept>
#include <system_error>

namespace {

struct TOpcoes {
    std::optional<std::string> Cache;
    bool Json = false;
};

// Only --json and --cache are accepted; a repeated --cache keeps the last folder.
TOpcoes LerOpcoes(const std::vector<std::string>& argumentos) {
    TOpcoes opcoes;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        if (argumentos[i] == "--json") {
            opcoes.Json = true;
        } else if (argumentos[i] == "--cache") {
            opcoes.Cache = ValorDaOpcao(argumentos, i);
        } else {
            RecusarOpcao(argumentos[i]);
        }
    }
    return opcoes;
}

// Free space for the cache's folder. It is nullopt when the query fails, which the JSON writes as
// "free": null.
std::optional<std::uint64_t> LivreNoDisco(const std::filesystem::path& pasta) {
    std::error_code erro;
    const auto espaco = std::filesystem::space(pasta, erro);
    if (erro) {
        return std::nullopt;
    }
    return espaco.available;
}

struct TStatusDaCache {
    std::vector<TEntradaDaLoja> Entradas;  // most recently used first
    std::map<std::string, TNomeDaEntrada> Nomes;
    std::uint64_t Usado = 0;
    std::optional<std::uint64_t> Livre;
};

TStatusDaCache LerStatus(const TCacheDaLoja& cache) {
    std::error_code erro;
    // Checked first, so a missing folder is reported as such and not as an empty cache.
    if (!std::filesystem::is_directory(cache.Pasta(), erro)) {
        throw std::runtime_error(TextoDaCacheQueNaoExiste(Utf8DeCaminho(cache.Pasta())));
    }
    TStatusDaCache status{ListarEntradasDaLoja(cache), NomesDasEntradas(cache), 0,
                          LivreNoDisco(cache.Pasta())};
    // The listing arrives in the reverse of the order Entradas keeps, so it is flipped once here.
    std::reverse(status.Entradas.begin(), status.Entradas.end());
    status.Usado = EspacoDasEntradas(status.Entradas);
    return status;
}

// max is always the configured maximum, since this command has no option that changes it.
void ImprimirJson(const std::filesystem::path& pasta, const TConfiguracao& config,
                  const TStatusDaCache& status, const std::optional<std::string>& falha) {
    TEscritorJson json = JsonNaSaida();
    json.AbrirObjeto().Texto("cache", Utf8DeCaminho(pasta)).AbrirLista("entries");
    for (const TEntradaDaLoja& entrada : status.Entradas) {
        EscreverEntradaEmJson(json, entrada, status.Nomes);
    }
    json.Fechar()
        .Numero("used", status.Usado)
        .Numero("max", config.TamanhoMaximoDaLoja)
        .NumeroOuNulo("free", status.Livre);
    if (falha) {
        json.Texto("error", *falha);
    }
    json.Fechar().Terminar();
}

void ImprimirTabela(const TStatusDaCache& status, const TConfiguracao& config) {
    EscreverTexto(kCabecalhoDaCache + std::string("\n"));
    for (const TEntradaDaLoja& entrada : status.Entradas) {
        const auto nome = status.Nomes.find(entrada.Hex);
        // Passes the name with width 44, the release tag with width 24 ("?" when no saved list
        // names the entry), the size right-aligned with width 12, then the local last-use time.
        EscreverTexto(
            Coluna(TextoParaTerminal(NomeParaMostrar(entrada, status.Nomes)), 44) + " " +
            Coluna(nome != status.Nomes.end() ? TextoParaTerminal(nome->second.Tag) : "?", 24) +
            " " + ColunaADireita(TextoDoTamanho(static_cast<std::int64_t>(entrada.Tamanho)), 12) +
            "  " + HoraParaMostrar(entrada.UltimoUso) + "\n");
    }
    // The free space is passed on only when the disk query succeeded.
    EscreverLinha("\n" + TextoDoTotalDaCache(
                             status.Entradas.size(), static_cast<std::int64_t>(status.Usado),
                             static_cast<std::int64_t>(config.TamanhoMaximoDaLoja),
                             status.Livre ? std::optional(static_cast<std::int64_t>(*status.Livre))
                                          : std::nullopt));
}

}  // namespace

int ComandoCacheStatus(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const TOpcoes opcoes = LerOpcoes(argumentos);
    const std::filesystem::path pasta = PastaDaCache(opcoes.Cache, config);
    // Default-built, so a failure leaves no entries, zero used and no free space for the JSON.
    TStatusDaCache status;
    std::optional<std::string> falha;
    try {
        status = LerStatus(TCacheDaLoja(pasta));
    } catch (const std::exception& erro) {
        AvisarLinha(TextoDaFalha(erro));
        falha = TextoDaFalha(erro);
    }
    if (opcoes.Json) {
        ImprimirJson(pasta, config, status, falha);
    } else if (!falha) {
        ImprimirTabela(status, config);
    }
    return falha ? 1 : 0;
}
