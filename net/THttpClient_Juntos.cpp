#include "net/THttpClient.h"

#include "net/OpcoesDoCurl.h"
#include "net/TTransferencia.h"
#include "net/TextosDoNucleo.h"
#include "net/Utf8.h"

#include <curl/curl.h>

#include <stdexcept>
#include <utility>

namespace {

// HTTP/1.1 servers get as many connections as a browser opens (nine were slower against the
// local service, whose eight threads each hold a kept-alive connection); HTTP/2 needs one.
constexpr long kConexoesPorServidor = 6;

struct TLiberarMulti {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct TLiberarEasy {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// One request of the set: its own handle, copied from the client's, and its state.
struct TPedidoJunto {
    TPedidoJunto(CURL* modelo, const THttpConfig& config, const std::atomic<bool>& cancelado)
        : Curl(curl_easy_duphandle(modelo)), Transferencia(config, cancelado) {
        if (!Curl) {
            throw std::runtime_error(kLibcurlNaoIniciou);
        }
    }

    std::unique_ptr<CURL, TLiberarEasy> Curl;
    TTransferencia Transferencia;
    std::string Bruto;
    bool Terminado = false;
    CURLcode Resultado = CURLE_OK;
};

// Handles in the multi are taken out before they are freed, whatever happens.
class TNoMulti {
public:
    TNoMulti(CURLM* multi, CURL* curl) : FMulti(multi), FCurl(curl) {
        if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
            throw std::runtime_error(kLibcurlNaoIniciou);
        }
    }
    ~TNoMulti() { curl_multi_remove_handle(FMulti, FCurl); }
    TNoMulti(const TNoMulti&) = delete;
    TNoMulti& operator=(const TNoMulti&) = delete;

private:
    CURLM* FMulti;
    CURL* FCurl;
};

void ExecutarJuntos(CURLM* multi, std::vector<std::unique_ptr<TPedidoJunto>>& pedidos) {
    int correndo = 1;
    while (correndo > 0) {
        if (curl_multi_perform(multi, &correndo) != CURLM_OK) {
            throw std::runtime_error(kLibcurlFalhouNasPaginas);
        }
        int restantes = 0;
        while (CURLMsg* mensagem = curl_multi_info_read(multi, &restantes)) {
            if (mensagem->msg != CURLMSG_DONE) {
                continue;
            }
            for (auto& pedido : pedidos) {
                if (pedido->Curl.get() == mensagem->easy_handle) {
                    pedido->Terminado = true;
                    pedido->Resultado = mensagem->data.result;
                }
            }
        }
        // Short waits: the progress callbacks, which run the time-outs and the cancel, are
        // called only as curl runs.
        if (correndo > 0 && curl_multi_poll(multi, nullptr, 0, 100, nullptr) != CURLM_OK) {
            throw std::runtime_error(kLibcurlFalhouNasPaginas);
        }
    }
}

}  // namespace

std::vector<THttpClient::TResultado> THttpClient::GetJuntos(const std::vector<std::string>& urls,
                                                            std::size_t limite, std::size_t folga) {
    VerificarCancelamento();
    const std::unique_ptr<CURLM, TLiberarMulti> multi(curl_multi_init());
    if (!multi) {
        throw std::runtime_error(kLibcurlNaoIniciou);
    }
    curl_multi_setopt(multi.get(), CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    curl_multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kConexoesPorServidor);

    std::vector<std::unique_ptr<TPedidoJunto>> pedidos;
    std::vector<std::unique_ptr<TNoMulti>> noMulti;
    for (const std::string& url : urls) {
        auto pedido = std::make_unique<TPedidoJunto>(FCurl.get(), FConfig, FCancelado);
        CURL* const c = pedido->Curl.get();
        Definir(c, CURLOPT_SHARE, static_cast<CURLSH*>(FPartilha.get()));
        // Waiting to learn whether the connection multiplexes beats opening one per page.
        Definir(c, CURLOPT_PIPEWAIT, 1L);
        // Text only, on fresh handles: the library's own 16 KiB block instead of the half
        // megabyte kept for files, which every page would first have to fault in.
        Definir(c, CURLOPT_BUFFERSIZE, 16L * 1024);
        pedido->Transferencia.ParaTexto(pedido->Bruto, limite, folga);
        pedido->Transferencia.Preparar(c, url, Linhas(url));
        noMulti.push_back(std::make_unique<TNoMulti>(multi.get(), c));
        pedidos.push_back(std::move(pedido));
    }
    ExecutarJuntos(multi.get(), pedidos);
    noMulti.clear();

    std::vector<TResultado> resultados(pedidos.size());
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
        TPedidoJunto& pedido = *pedidos[i];
        try {
            Desligar(pedido.Curl.get());
            resultados[i].Resposta = pedido.Transferencia.Concluir(
                pedido.Terminado ? pedido.Resultado : CURLE_ABORTED_BY_CALLBACK);
            resultados[i].Resposta.Body = CorrigirUtf8(std::move(pedido.Bruto));
        } catch (...) {
            resultados[i].Erro = std::current_exception();
        }
    }
    return resultados;
}
