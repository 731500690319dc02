/*
 * Lists the releases through ListarVersoesGitHub, with a TListagem receiving the end of the
 * listing, then either returns the whole catalogue or picks one release from it. Listar warns when
 * the token was not sent, attaches the configuration's saved list, runs the listing without
 * cancellation, and throws when the listing failed or produced no catalogue. ListarCatalogo only
 * warns about the page error that TListagem keeps, while EscolherRelease raises it when no release
 * matches.
 */
#include "tools/korvane-cli/ReleaseEscolhida.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include "assinatura/ChavesFixadas.h"
#include "catalog/ListarVersoesGitHub.h"
#include "install/ListaSalvaNaLoja.h"
#include "platform/ConfigHttp.h"
#include "platform/PedidoDaListagem.h"
#include "platform/TConfiguracao.h"

#include <optional>
#include <stdexcept>

namespace {

// Collects the end of the listing. A page error and the place where the list was saved are warned
// at once, and the catalogue is kept only when there was no overall failure.
class TListagem : public TListagemEventos {
public:
    void Terminou(TResultadoDaListagem&& resultado) override {
        if (resultado.ErroDePagina) {
            FErroDePagina = TextoDaFalha(resultado.ErroDePagina->Falha);
            AvisarLinha(*FErroDePagina);
        }
        if (resultado.ListaSalvaEm) {
            AvisarLinha(TextoDaListaSalvaEm(*resultado.ListaSalvaEm));
        }
        if (resultado.Falha) {
            FFalha = kPrefixoDaListagem + TextoDaFalha(*resultado.Falha);
        } else {
            FCatalogo = std::move(resultado.Catalogo);
        }
    }

    std::unique_ptr<TCatalogo> FCatalogo;
    std::optional<std::string> FFalha;
    std::optional<std::string> FErroDePagina;
};

// The listing, ended without a failure; throws its failure's text otherwise.
TListagem Listar(const std::string& apiUrl, const TConfiguracao& config) {
    if (const auto aviso = AvisoDoTokenNaoEnviado(config, apiUrl)) {
        AvisarLinha(TextoDaFalha(*aviso));
    }
    TListagem listagem;
    TPedidoDaListagem pedido = PedidoDaListagem(config, apiUrl);
    pedido.ListaSalva =
        ListaSalvaDaConfiguracao(config, apiUrl, LerChavesPublicas(ChavesFixadas()), TextoDaFalha);
    ListarVersoesGitHub(pedido, listagem, TCancelamento());
    if (listagem.FFalha || !listagem.FCatalogo) {
        // A missing catalogue with no failure text throws kNenhumaVersaoEncontrada.
        throw std::runtime_error(listagem.FFalha.value_or(kNenhumaVersaoEncontrada));
    }
    return listagem;
}

}  // namespace

std::unique_ptr<TCatalogo> ListarCatalogo(const std::string& apiUrl, const TConfiguracao& config) {
    // Only the catalogue is returned; the page error, if any, has already been warned.
    return std::move(Listar(apiUrl, config).FCatalogo);
}

// config is taken by value, so --repo changes only the copy used for this listing.
TReleaseEscolhida EscolherRelease(const TOpcoesDeTransferencia& opcoes, TConfiguracao config) {
    if (opcoes.Repositorio) {
        config.Repositorio = *opcoes.Repositorio;
    }
    TListagem listagem = Listar(opcoes.ApiUrl, config);
    // Release points into Catalogo, which is moved into the result, so the pointer stays valid as
    // long as the result owns the catalogue.
    TReleaseEscolhida escolhida{std::move(listagem.FCatalogo), nullptr};
    // Newest first, as the version list shows them.
    for (const auto& release : *escolhida.Catalogo) {
        // Without --tag, the first release of the mode, which is the newest, is taken.
        if (release->Mode == opcoes.Modo && (!opcoes.Tag || release->Tag == *opcoes.Tag)) {
            escolhida.Release = release.get();
            return escolhida;
        }
    }
    // A refused page, not an empty list, is then why nothing was found: a wrong repository
    // reads "GitHub retornou 404…", not "nenhum item".
    if (listagem.FErroDePagina) {
        throw std::runtime_error(*listagem.FErroDePagina);
    }
    throw std::runtime_error(opcoes.Tag ? TextoDaVersaoNaoEncontrada(*opcoes.Tag)
                                        : std::string(kNenhumItemNesteModo));
}
