#include "catalog/ListarVersoesGitHub.h"

#include "catalog/CabecalhoLink.h"
#include "catalog/CaminhoDasReleases.h"
#include "catalog/LimiteDaApi.h"
#include "catalog/LimitesDaListagem.h"
#include "catalog/ListaSalvaDaListagem.h"
#include "net/TCorpoGrandeDemais.h"
#include "net/TFalha.h"
#include "net/THttpClient.h"

#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A refused page; the hourly limit, when that is why, inside it.
TFalha FalhaDePagina(const THttpResposta& resposta, int pagina,
                     const std::optional<TFalha>& limite) {
    TFalha falha = Falha(TCodigoDaFalha::ErroDePagina, {std::int64_t{resposta.StatusCode},
                                                        resposta.StatusText, std::int64_t{pagina}});
    if (limite) {
        falha.Dentro = std::make_shared<const TFalha>(*limite);
    }
    return falha;
}

// Reads the pages in order into the catalogue: one by one, or, as soon as a page's headers
// name the last one, the rest asked together while it still arrives, each read as its turn
// comes and freed, so a failure on one drops those after it.
class TLeituraDasPaginas {
public:
    TLeituraDasPaginas(const TPedidoDaListagem& pedido, THttpClient& client,
                       TLeitorDePagina& leitor, TResultadoDaListagem& resultado)
        : FPedido(pedido), FClient(client), FLeitor(leitor), FResultado(resultado) {}

    void LerTodas() {
        int pagina = 1;
        bool seguir = true;
        while (seguir && pagina <= kUltimaPagina) {
            int pedida = pagina;
            FClient.GetJuntos(
                {UrlDaPagina(pagina)}, kUltimaPagina,
                [&](THttpClient::TResultado resultado) {
                    seguir = Ler(pagina++, std::move(resultado));
                    return seguir;
                },
                kLimiteDaPagina, kFolga,
                [&](const THttpResposta& cabecalhos) {
                    return AnunciadasDepoisDe(pedida, cabecalhos);
                });
        }
    }

private:
    // The page parser reads a little past the end; room there spares it a copy of the page.
    static constexpr std::size_t kFolga = simdjson::SIMDJSON_PADDING;

    std::string UrlDaPagina(int pagina) const {
        std::string_view apiUrl = FPedido.ApiUrl;
        while (apiUrl.ends_with('/')) {
            apiUrl.remove_suffix(1);
        }
        return std::string(apiUrl) + CaminhoDasReleasesDe(FPedido.Repositorio) +
               "?per_page=100&page=" + std::to_string(pagina);
    }

    // The pages after pedida up to the last one a page's headers name; pedida becomes it.
    std::vector<std::string> AnunciadasDepoisDe(int& pedida,
                                                const THttpResposta& cabecalhos) const {
        std::vector<std::string> urls;
        const auto seguintes = LerCabecalhoLink(cabecalhos.Cabecalho("link"));
        if (seguintes && seguintes->HaProxima && seguintes->UltimaPagina) {
            while (pedida < std::min(*seguintes->UltimaPagina, kUltimaPagina)) {
                urls.push_back(UrlDaPagina(++pedida));
            }
        }
        return urls;
    }

    // False when the list ends with this page.
    bool Ler(int pagina, THttpClient::TResultado resultado) {
        if (resultado.Erro) {
            RelatarPaginaPerdida(pagina, resultado.Erro);
            return false;
        }
        THttpResposta& resposta = resultado.Resposta;
        if (resposta.StatusCode != 200) {
            const auto limite = FalhaDoLimiteDaApi(resposta, std::chrono::system_clock::now());
            FResultado.ErroDePagina =
                TErroDePagina{FalhaDePagina(resposta, pagina, limite), limite.has_value()};
            return false;
        }
        // A page without the header goes on until an empty one, as the service's older
        // versions need; with it, the header decides.
        const auto seguintes = LerCabecalhoLink(resposta.Cabecalho("link"));
        return FLeitor.LerPagina(std::move(resposta.Body), *FResultado.Catalogo) &&
               (!seguintes || seguintes->HaProxima);
    }

    // A page that did not come ends the list there, as a refused one does, and keeps the
    // pages before it; on the first there is nothing to keep, and a cancel fails the listing.
    void RelatarPaginaPerdida(int pagina, const std::exception_ptr& erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const TCorpoGrandeDemais&) {
            FResultado.ErroDePagina =
                TErroDePagina{Falha(TCodigoDaFalha::PaginaGrandeDemais,
                                    {std::int64_t{pagina}, std::int64_t{kLimiteDaPagina >> 20}})};
        } catch (const std::exception& e) {
            if (pagina == 1 || FClient.Cancelado()) {
                throw;
            }
            FResultado.ErroDePagina = TErroDePagina{
                Falha(TCodigoDaFalha::PaginaQueNaoVeio, {std::int64_t{pagina}}, FalhaDe(e))};
        }
    }

    const TPedidoDaListagem& FPedido;
    THttpClient& FClient;
    TLeitorDePagina& FLeitor;
    TResultadoDaListagem& FResultado;
};

}  // namespace

void ListarVersoesGitHub(const TPedidoDaListagem& pedido, TListagemEventos& eventos,
                         const TCancelamento& cancelamento) {
    TResultadoDaListagem resultado;
    TLeitorDePagina leitor(pedido.VersaoAtual, pedido.EhExecutavel);
    TCopiaDaListagem copia(pedido, leitor);
    try {
        // Inside the try: a client that cannot start fails the listing like any other cause.
        THttpClient client(pedido.Http);
        const auto vigia = cancelamento.Vigiar(client);
        TLeituraDasPaginas(pedido, client, leitor, resultado).LerTodas();
    } catch (const std::exception& e) {
        std::optional<TResultadoDaListagem> salva;
        if (ServicoInalcancavel(e, *resultado.Catalogo)) {
            salva = ListarDaListaSalva(pedido);
        }
        if (!salva) {
            resultado.Falha = FalhaDe(e);
        }
        eventos.Terminou(salva ? std::move(*salva) : std::move(resultado));
        return;
    }
    // A list cut short is no list to fall back on.
    if (resultado.ErroDePagina) {
        copia.Descartar();
    }
    resultado.Catalogo->Ordenar();
    resultado.BuildNova = leitor.BuildNova();
    eventos.Terminou(std::move(resultado));
    copia.Concluir();
}
