/*
 * Implements `cache limpar`, which shrinks the shop cache to a size limit and reports what was
 * removed. The limit is --max-tamanho when given, else the configured maximum, together with
 * kLivreMinimoNaLoja. LimitarCacheDaLoja does the removing, and the entries left are then measured
 * again. Entry names are read from the saved lists before any removal, so each removed entry can
 * be printed, counted in the log and written to JSON with its file and release when known.
 */
#include "textos/TextosDasFalhas.h"
#include "tools/korvane-cli/ComandoCache.h"

#include "install/Caminhos.h"
#include "install/LimitarLoja.h"
#include "net/TextoAscii.h"
#include "platform/TRegistroDeSuporte.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <stdexcept>
#include <system_error>

namespace {

struct TOpcoes {
    std::optional<std::string> Cache;
    std::optional<std::uint64_t> Maximo;  // --max-tamanho
    bool Json = false;
};

// A --max-tamanho value that LerTamanhoEmBytes cannot read is a usage error; a repeated option
// keeps its last value.
TOpcoes LerOpcoes(const std::vector<std::string>& argumentos) {
    TOpcoes opcoes;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        if (argumentos[i] == "--json") {
            opcoes.Json = true;
        } else if (argumentos[i] == "--cache") {
            opcoes.Cache = ValorDaOpcao(argumentos, i);
        } else if (argumentos[i] == "--max-tamanho") {
            const std::string& valor = ValorDaOpcao(argumentos, i);
            opcoes.Maximo = LerTamanhoEmBytes(valor);
            if (!opcoes.Maximo) {
                throw TErroDeUso(TextoDoTamanhoInvalido(valor));
            }
        } else {
            RecusarOpcao(argumentos[i]);
        }
    }
    return opcoes;
}

}  // namespace

int ComandoCacheLimpar(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const TOpcoes opcoes = LerOpcoes(argumentos);
    const std::filesystem::path pasta = PastaDaCache(opcoes.Cache, config);
    const TLimiteDaLoja limite{opcoes.Maximo.value_or(config.TamanhoMaximoDaLoja),
                               kLivreMinimoNaLoja};
    const TCacheDaLoja cache(pasta);
    std::vector<TEntradaDaLoja> removidas;
    std::map<std::string, TNomeDaEntrada> nomes;
    std::uint64_t usado = 0;
    std::optional<std::string> falha;
    try {
        std::error_code erro;
        // A missing folder is reported as an error, and nothing is removed or measured.
        if (!std::filesystem::is_directory(pasta, erro)) {
            throw std::runtime_error(TextoDaCacheQueNaoExiste(Utf8DeCaminho(pasta)));
        }
        // Read before LimitarCacheDaLoja runs, so the entries it removes can still be named.
        nomes = NomesDasEntradas(cache);
        removidas = LimitarCacheDaLoja(cache, limite);
        usado = EspacoDasEntradas(ListarEntradasDaLoja(cache));
        // If what remains still exceeds the maximum, the command fails; the entries already
        // removed are still reported below.
        if (usado > limite.TamanhoMaximo) {
            throw std::runtime_error(kCacheAcimaDoLimite);
        }
    } catch (const std::exception& erro) {
        AvisarLinha(TextoDaFalha(erro));
        falha = TextoDaFalha(erro);
    }
    // Outside the try, so removals are listed even when the command failed after them.
    for (const TEntradaDaLoja& entrada : removidas) {
        AvisarLinha(TextoDoRemovidoDaCache(NomeParaMostrar(entrada, nomes),
                                           static_cast<std::int64_t>(entrada.Tamanho)));
    }
    TRegistroDeSuporte(config.PastaDoRegistro)
        .Registrar({.Acao = "cache",
                    .Origem = "cli",
                    .Arquivo = TextoDosRemovidos(removidas.size()),
                    .Pasta = CaminhoNoRegistro(pasta),
                    .Resultado = falha.value_or("ok")});
    if (opcoes.Json) {
        TEscritorJson json = JsonNaSaida();
        json.AbrirObjeto()
            .Texto("cache", Utf8DeCaminho(pasta))
            .Numero("max", limite.TamanhoMaximo)
            .AbrirLista("removed");
        for (const TEntradaDaLoja& entrada : removidas) {
            EscreverEntradaEmJson(json, entrada, nomes);
        }
        // used stays 0 when the failure came before the measuring.
        json.Fechar().Numero("used", usado);
        if (falha) {
            json.Texto("error", *falha);
        }
        json.Fechar().Terminar();
    } else if (!falha) {
        EscreverLinha(TextoDaCacheLimpa(removidas.size(), static_cast<std::int64_t>(usado)));
    }
    return falha ? 1 : 0;
}
