#include "catalog/ListarVersoesGitHub.h"

#include "catalog/CaminhoDasReleases.h"
#include "catalog/LimiteDaApi.h"
#include "net/TCorpoGrandeDemais.h"
#include "net/THttpClient.h"

#include <chrono>
#include <exception>
#include <utility>

namespace {

constexpr int UltimaPagina = 10;

// GitHub keeps a release's notes under 125 000 characters, so 100 releases with long notes
// and their files stay well below this; reading a page takes about twice its size.
constexpr std::size_t kLimiteDaPagina = 32u << 20;

std::string UrlDaPagina(std::string_view apiUrl, std::string_view repositorio, int pagina) {
    while (apiUrl.ends_with('/')) {
        apiUrl.remove_suffix(1);
    }
    return std::string(apiUrl) + CaminhoDasReleasesDe(repositorio) +
           "?per_page=100&page=" + std::to_string(pagina);
}

std::string MensagemDeErroDePagina(const THttpResposta& resposta, int pagina,
                                   const std::string& limite) {
    std::string mensagem = "GitHub retornou " + std::to_string(resposta.StatusCode) + ": " +
                           resposta.StatusText + " na página " + std::to_string(pagina);
    if (!limite.empty()) {
        mensagem += "\n" + limite;
    }
    return mensagem;
}

}  // namespace

void ListarVersoesGitHub(THttpClient& client, const TParametrosListagem& parametros,
                         TListagemEventos& eventos) {
    auto catalogo = std::make_unique<TCatalogo>();
    TLeitorDePagina leitor(parametros.VersaoAtual, parametros.EhExecutavel);
    try {
        for (int pagina = 1; pagina <= UltimaPagina; ++pagina) {
            THttpResposta resposta;
            try {
                resposta =
                    client.Get(UrlDaPagina(parametros.ApiUrl, parametros.Repositorio, pagina),
                               kLimiteDaPagina);
            } catch (const TCorpoGrandeDemais&) {
                eventos.ErroDePagina(
                    "A página " + std::to_string(pagina) + " da lista de versões passa de " +
                        std::to_string(kLimiteDaPagina >> 20) + " MB e foi recusada.",
                    false);
                break;
            }
            if (resposta.StatusCode != 200) {
                const std::string limite =
                    LinhaDoLimiteDaApi(resposta, std::chrono::system_clock::now());
                eventos.ErroDePagina(MensagemDeErroDePagina(resposta, pagina, limite),
                                     !limite.empty());
                break;
            }
            if (!leitor.LerPagina(std::move(resposta.Body), *catalogo)) {
                break;
            }
        }
    } catch (const std::exception& e) {
        eventos.Falha(MensagemDeFalhaDaListagem(e.what()), std::move(catalogo));
        return;
    }
    catalogo->Ordenar();
    if (leitor.BuildNova()) {
        eventos.NovaVersao(*leitor.BuildNova());
    }
    eventos.CatalogoPronto(std::move(catalogo));
}

std::string MensagemDeFalhaDaListagem(std::string_view causa) {
    return "Erro ao buscar versões: " + std::string(causa);
}
