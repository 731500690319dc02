#include "catalog/ListarVersoesGitHub.h"

#include "catalog/CabecalhoLink.h"
#include "catalog/CaminhoDasReleases.h"
#include "catalog/LimiteDaApi.h"
#include "net/TCorpoGrandeDemais.h"
#include "net/THttpClient.h"
#include "net/TextosDoNucleo.h"

#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <deque>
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
    std::string mensagem = TextoDoErroDePagina(resposta.StatusCode, resposta.StatusText, pagina);
    if (!limite.empty()) {
        mensagem += "\n" + limite;
    }
    return mensagem;
}

// Pages come one by one, or, once a page names the last one, all the rest at once; either
// way they are handed out strictly in order, so a failure on one drops those after it.
class TPaginas {
public:
    TPaginas(THttpClient& client, std::string apiUrl, std::string repositorio)
        : FClient(client), FApiUrl(std::move(apiUrl)), FRepositorio(std::move(repositorio)) {}

    THttpClient::TResultado Buscar(int pagina) {
        if (!FAdiantadas.empty()) {
            auto resultado = std::move(FAdiantadas.front());
            FAdiantadas.pop_front();
            return resultado;
        }
        THttpClient::TResultado resultado;
        try {
            resultado.Resposta =
                FClient.Get(UrlDaPagina(FApiUrl, FRepositorio, pagina), kLimiteDaPagina, kFolga);
        } catch (...) {
            resultado.Erro = std::current_exception();
        }
        return resultado;
    }

    // Pages primeira..ultima asked for together, when nothing is asked already.
    void Adiantar(int primeira, int ultima) {
        if (!FAdiantadas.empty() || ultima <= primeira) {
            return;
        }
        std::vector<std::string> urls;
        for (int pagina = primeira; pagina <= ultima; ++pagina) {
            urls.push_back(UrlDaPagina(FApiUrl, FRepositorio, pagina));
        }
        for (auto& resultado : FClient.GetJuntos(urls, kLimiteDaPagina, kFolga)) {
            FAdiantadas.push_back(std::move(resultado));
        }
    }

private:
    // The page parser reads a little past the end; room there spares it a copy of the page.
    static constexpr std::size_t kFolga = simdjson::SIMDJSON_PADDING;

    THttpClient& FClient;
    std::string FApiUrl;
    std::string FRepositorio;
    std::deque<THttpClient::TResultado> FAdiantadas;
};

}  // namespace

void ListarVersoesGitHub(const TPedidoDaListagem& pedido, TListagemEventos& eventos,
                         const TCancelamento& cancelamento) {
    auto catalogo = std::make_unique<TCatalogo>();
    TLeitorDePagina leitor(pedido.VersaoAtual, pedido.EhExecutavel);
    try {
        // Inside the try: a client that cannot start fails the listing like any other cause.
        THttpClient client(pedido.Http);
        const auto vigia = cancelamento.Vigiar(client);
        TPaginas paginas(client, pedido.ApiUrl, pedido.Repositorio);
        for (int pagina = 1; pagina <= UltimaPagina; ++pagina) {
            auto resultado = paginas.Buscar(pagina);
            THttpResposta resposta;
            try {
                if (resultado.Erro) {
                    std::rethrow_exception(resultado.Erro);
                }
                resposta = std::move(resultado.Resposta);
            } catch (const TCorpoGrandeDemais&) {
                eventos.ErroDePagina(TextoDaPaginaGrandeDemais(pagina, kLimiteDaPagina >> 20),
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
            // A page without the header goes on until an empty one, as the service's older
            // versions need; with it, the header decides.
            const auto seguintes = LerCabecalhoLink(resposta.Cabecalho("link"));
            if (!leitor.LerPagina(std::move(resposta.Body), *catalogo)) {
                break;
            }
            if (seguintes && !seguintes->HaProxima) {
                break;
            }
            if (seguintes && seguintes->UltimaPagina) {
                paginas.Adiantar(pagina + 1, std::min(*seguintes->UltimaPagina, UltimaPagina));
            }
        }
    } catch (const std::exception& e) {
        eventos.LidasAntesDaFalha(std::move(catalogo));
        eventos.Falhou(MensagemDeFalhaDaListagem(e.what()));
        return;
    }
    catalogo->Ordenar();
    if (leitor.BuildNova()) {
        eventos.NovaVersao(*leitor.BuildNova());
    }
    eventos.CatalogoPronto(std::move(catalogo));
}

std::string MensagemDeFalhaDaListagem(std::string_view causa) {
    return kPrefixoDaListagem + std::string(causa);
}
