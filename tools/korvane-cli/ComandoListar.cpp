/*
 * Implements the listing command. It fetches the releases through ListarVersoesGitHub, with the
 * shop's saved list attached to the request, and prints them as a table or as JSON. TResultadoCli
 * receives the listing's final result and keeps the catalog and the messages, and
 * ReleasesMostradas applies --mode and --limit. The printers write stdout, while warnings go
 * through AvisarLinha. A failure or a page error makes the exit code 1 even when releases were
 * printed.
 */
#include "tools/korvane-cli/ComandoListar.h"

#include "assinatura/ChavesFixadas.h"
#include "catalog/ListarVersoesGitHub.h"
#include "catalog/RegrasDeVersao.h"
#include "catalog/TAppMode.h"
#include "install/ListaSalvaNaLoja.h"
#include "net/TextoAscii.h"
#include "platform/ConfigHttp.h"
#include "platform/PedidoDaListagem.h"
#include "platform/SistemaAlvo.h"
#include "platform/TConfiguracao.h"
#include "platform/VersaoAtual.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/OpcoesDeTransferencia.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

struct TOpcoes {
    std::string ApiUrl;
    std::string VersaoAtual;
    // Defaults to the running system; --target picks another one by name.
    TSistemaAlvo Alvo = SistemaAtual();
    std::optional<TAppMode> Modo;       // --mode: only its releases
    std::optional<std::size_t> Limite;  // --limit: at most this many releases
    bool Json = false;
};

// Collects the results the window would show; messages go to stderr as the window words them.
class TResultadoCli : public TListagemEventos {
public:
    // Each part of the result is checked on its own, so a page error, a saved list, a newer build
    // and a failure can all be recorded from one result.
    void Terminou(TResultadoDaListagem&& resultado) override {
        if (resultado.ErroDePagina) {
            FErroDePagina = TextoDaFalha(resultado.ErroDePagina->Falha);
            AvisarLinha(*FErroDePagina);
        }
        if (resultado.ListaSalvaEm) {
            FListaSalva = TextoDaListaSalvaEm(*resultado.ListaSalvaEm);
            AvisarLinha(*FListaSalva);
        }
        if (resultado.BuildNova) {
            FAtualizacao = resultado.BuildNova->Url;
        }
        if (resultado.Falha) {
            FFalha = kPrefixoDaListagem + TextoDaFalha(*resultado.Falha);
            AvisarLinha(*FFalha);
            // What was read before a failure is still printed, in the order of a whole list.
            resultado.Catalogo->Ordenar();
        }
        // Taken over from the result; Catalogo() stays null until this runs.
        FCatalogo = std::move(resultado.Catalogo);
    }

    const TCatalogo* Catalogo() const { return FCatalogo.get(); }
    const std::optional<std::string>& Falha() const { return FFalha; }
    const std::optional<std::string>& Atualizacao() const { return FAtualizacao; }
    const std::optional<std::string>& ErroDePaginaVisto() const { return FErroDePagina; }
    const std::optional<std::string>& ListaSalva() const { return FListaSalva; }

private:
    std::unique_ptr<TCatalogo> FCatalogo;
    std::optional<std::string> FAtualizacao;
    std::optional<std::string> FErroDePagina;
    std::optional<std::string> FListaSalva;
    std::optional<std::string> FFalha;
};

// The releases --mode and --limit keep, newest first; all of them without either.
std::vector<const TReleaseInfo*> ReleasesMostradas(const TResultadoCli& resultado,
                                                   const TOpcoes& opcoes) {
    std::vector<const TReleaseInfo*> releases;
    // Without a catalog, nothing is shown.
    if (resultado.Catalogo() == nullptr) {
        return releases;
    }
    for (const auto& release : *resultado.Catalogo()) {
        // The limit counts kept releases and is checked before each one. With --limit 2 and --mode
        // set, the loop stops once two releases of that mode are kept.
        if (opcoes.Limite && releases.size() == *opcoes.Limite) {
            break;
        }
        if (!opcoes.Modo || release->Mode == *opcoes.Modo) {
            releases.push_back(release.get());
        }
    }
    return releases;
}

void ImprimirJson(const TResultadoCli& resultado,
                  const std::vector<const TReleaseInfo*>& releases) {
    TEscritorJson json = JsonNaSaida();
    json.AbrirObjeto().AbrirLista("releases");
    for (const TReleaseInfo* release : releases) {
        json.AbrirObjeto()
            .Texto("tag", release->Tag)
            .Texto("mode", NomeDoModo(release->Mode))
            .Texto("version", ExtrairVersaoDaTag(release->Tag))
            .Texto("body", release->Body)
            .AbrirLista("assets");
        for (const auto& asset : release->Assets) {
            // signed is true exactly when the asset has a signature URL.
            json.AbrirObjeto()
                .Texto("name", asset->Nome)
                .Texto("url", asset->Url)
                .Numero("size", asset->Size)
                .Texto("digest", asset->Digest)
                .Logico("signed", !asset->UrlDaAssinatura.empty())
                .Fechar();
        }
        json.Fechar().Fechar();
    }
    // update and pageError are always present and null when unset; offline and error appear only
    // when set.
    json.Fechar()
        .TextoOuNulo("update", resultado.Atualizacao())
        .TextoOuNulo("pageError", resultado.ErroDePaginaVisto());
    if (resultado.ListaSalva()) {
        json.Texto("offline", *resultado.ListaSalva());
    }
    if (resultado.Falha()) {
        json.Texto("error", *resultado.Falha());
    }
    json.Fechar().Terminar();
}

void ImprimirTabela(const TResultadoCli& resultado,
                    const std::vector<const TReleaseInfo*>& releases) {
    // A failure with nothing read leaves stdout empty, as a script expects of a failure.
    if (resultado.Falha() && releases.empty()) {
        return;
    }
    // Each release line passes the mode with width 15, the tag with 28 and the version with 14,
    // then gives the asset count; each asset follows on its own indented line.
    EscreverTexto(kCabecalhoDaListagem + std::string("\n"));
    for (const TReleaseInfo* release : releases) {
        EscreverTexto(Coluna(NomeDoModo(release->Mode), 15) + " " +
                      Coluna(TextoParaTerminal(release->Tag), 28) + " " +
                      Coluna(TextoParaTerminal(ExtrairVersaoDaTag(release->Tag)), 14) + " " +
                      std::to_string(release->Assets.size()) + "\n");
        for (const auto& asset : release->Assets) {
            EscreverTexto("    " + Coluna(TextoParaTerminal(asset->Nome), 52) + " " +
                          ColunaADireita(TextoDoTamanho(asset->Size), 12) + "\n");
        }
    }
    // The newer-build notice goes to stdout after the table.
    if (resultado.Atualizacao()) {
        EscreverTexto(
            "\n" + TextoDaNovaVersaoDoKorvane(TextoParaTerminal(*resultado.Atualizacao())) + "\n");
    }
}

// Zero and unreadable values are usage errors, so a limit is always at least 1.
std::size_t LerLimite(const std::string& valor) {
    const auto limite = LerInteiro<std::size_t>(valor);
    if (!limite || *limite == 0) {
        throw TErroDeUso(TextoDoLimiteInvalido(valor));
    }
    return *limite;
}

TAppMode LerModo(const std::string& valor) {
    const auto modo = ModoPorNome(MinusculasAscii(valor));
    if (!modo) {
        throw TErroDeUso(TextoDoModoInvalido(valor, NomesDeTodosOsModos()));
    }
    return *modo;
}

// --repo changes config itself, so the listing request built from config uses the chosen
// repository.
TOpcoes LerOpcoes(const std::vector<std::string>& argumentos, TConfiguracao& config) {
    TOpcoes opcoes;
    opcoes.ApiUrl = config.ApiUrl;
    // The running version is the default, and --current-version replaces it.
    opcoes.VersaoAtual = ObterVersaoAtual();
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcao = argumentos[i];
        if (opcao == "--json") {
            opcoes.Json = true;
        } else if (opcao == "--api-url") {
            opcoes.ApiUrl = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--repo") {
            config.Repositorio = LerRepositorio(argumentos, i);
        } else if (opcao == "--mode") {
            opcoes.Modo = LerModo(ValorDaOpcao(argumentos, i));
        } else if (opcao == "--limit") {
            opcoes.Limite = LerLimite(ValorDaOpcao(argumentos, i));
        } else if (opcao == "--current-version") {
            opcoes.VersaoAtual = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--target") {
            const std::string& valor = ValorDaOpcao(argumentos, i);
            if (!SistemaPorNome(valor)) {
                throw TErroDeUso(TextoDoSistemaInvalido(valor));
            }
            opcoes.Alvo = *SistemaPorNome(valor);
        } else {
            RecusarOpcao(opcao);
        }
    }
    return opcoes;
}

}  // namespace

int ComandoListar(const std::vector<std::string>& argumentos) {
    TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoes(argumentos, config);
    TResultadoCli resultado;
    // Any warning AvisoDoTokenNaoEnviado gives is printed, and the listing goes on.
    if (const auto aviso = AvisoDoTokenNaoEnviado(config, opcoes.ApiUrl)) {
        AvisarLinha(TextoDaFalha(*aviso));
    }
    TPedidoDaListagem pedido =
        PedidoDaListagem(config, opcoes.ApiUrl, opcoes.VersaoAtual, opcoes.Alvo);
    // The saved list is given the public keys read from ChavesFixadas.
    pedido.ListaSalva = ListaSalvaDaConfiguracao(config, opcoes.ApiUrl,
                                                 LerChavesPublicas(ChavesFixadas()), TextoDaFalha);
    // Runs with a fresh TCancelamento that nothing here cancels; the outcome arrives through
    // resultado.
    ListarVersoesGitHub(pedido, resultado, TCancelamento());
    const auto releases = ReleasesMostradas(resultado, opcoes);
    // With --json the JSON is written even after a failure; the table is skipped only when a
    // failure left nothing to show.
    opcoes.Json ? ImprimirJson(resultado, releases) : ImprimirTabela(resultado, releases);
    // A list cut short by a page error may be missing releases, or be the wrong repository's
    // nothing: a script must tell it from a whole one.
    return resultado.Falha() || resultado.ErroDePaginaVisto() ? 1 : 0;
}
