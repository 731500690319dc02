#include "net/THttpClient.h"

#include "net/OpcoesDoCurl.h"
#include "net/TErroDoNucleo.h"
#include "net/TTransferencia.h"
#include "net/Utf8.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// HTTP/1.1 gets a connection per request, as many as a listing's pages, so none waits for a
// second round; HTTP/2 needs one.
constexpr long kConexoesPorServidor = 10;

struct TLiberarMulti {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct TLiberarEasy {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// Handles in the multi are taken out before they are freed, whatever happens.
class TNoMulti {
public:
    TNoMulti(CURLM* multi, CURL* curl) : FMulti(multi), FCurl(curl) {
        if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
            throw TErroDoNucleo(TCodigoDaFalha::LibcurlNaoIniciou);
        }
    }
    ~TNoMulti() { curl_multi_remove_handle(FMulti, FCurl); }
    TNoMulti(const TNoMulti&) = delete;
    TNoMulti& operator=(const TNoMulti&) = delete;

private:
    CURLM* FMulti;
    CURL* FCurl;
};

// One request of the set: its own handle, copied from the client's, and its state.
struct TPedidoJunto {
    TPedidoJunto(CURL* modelo, const THttpConfig& config, const std::atomic<bool>& cancelado)
        : Curl(curl_easy_duphandle(modelo)), Transferencia(config, cancelado) {
        if (!Curl) {
            throw TErroDoNucleo(TCodigoDaFalha::LibcurlNaoIniciou);
        }
    }

    THttpClient::TResultado Concluir() {
        NoMulti.reset();
        THttpClient::TResultado resultado;
        try {
            Desligar(Curl.get());
            resultado.Resposta =
                Transferencia.Concluir(Terminado ? Resultado : CURLE_ABORTED_BY_CALLBACK);
            resultado.Resposta.Body = CorrigirUtf8(std::move(Bruto));
        } catch (...) {
            resultado.Erro = std::current_exception();
        }
        return resultado;
    }

    std::unique_ptr<CURL, TLiberarEasy> Curl;
    TTransferencia Transferencia;
    std::string Bruto;
    std::optional<THttpResposta> CabecalhosAOuvir;  // in, not yet heard by acrescentar
    bool Terminado = false;
    CURLcode Resultado = CURLE_OK;
    std::optional<TNoMulti> NoMulti;  // last, so it leaves the multi before Curl is freed
};

using TEmCurso = std::deque<std::unique_ptr<TPedidoJunto>>;

bool HaCabecalhosAOuvir(const TEmCurso& emCurso) {
    return std::any_of(emCurso.begin(), emCurso.end(),
                       [](const auto& pedido) { return pedido->CabecalhosAOuvir.has_value(); });
}

// Runs curl at least once, until the oldest request of the set has ended or some request's
// headers are in.
void Avancar(CURLM* multi, TEmCurso& emCurso) {
    for (;;) {
        int correndo = 0;
        if (curl_multi_perform(multi, &correndo) != CURLM_OK) {
            throw TErroDoNucleo(TCodigoDaFalha::LibcurlFalhouNasPaginas);
        }
        int restantes = 0;
        while (CURLMsg* mensagem = curl_multi_info_read(multi, &restantes)) {
            for (auto& pedido : emCurso) {
                if (mensagem->msg == CURLMSG_DONE && pedido->Curl.get() == mensagem->easy_handle) {
                    pedido->Terminado = true;
                    pedido->Resultado = mensagem->data.result;
                }
            }
        }
        if (correndo == 0) {
            // Nothing runs and no word came: Concluir reports it as broken off.
            emCurso.front()->Terminado = true;
        }
        if (emCurso.front()->Terminado || HaCabecalhosAOuvir(emCurso)) {
            return;
        }
        // Short waits: the progress callbacks, which run the time-outs and the cancel, are
        // called only as curl runs.
        if (curl_multi_poll(multi, nullptr, 0, 100, nullptr) != CURLM_OK) {
            throw TErroDoNucleo(TCodigoDaFalha::LibcurlFalhouNasPaginas);
        }
    }
}

}  // namespace

void THttpClient::GetJuntos(const std::vector<std::string>& urls, std::size_t aoMesmoTempo,
                            const TReceber& receber, std::size_t limite, std::size_t folga,
                            const TAcrescentar& acrescentar) {
    VerificarCancelamento();
    const std::unique_ptr<CURLM, TLiberarMulti> multi(curl_multi_init());
    if (!multi) {
        throw TErroDoNucleo(TCodigoDaFalha::LibcurlNaoIniciou);
    }
    curl_multi_setopt(multi.get(), CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    curl_multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kConexoesPorServidor);

    // In the order of urls; each is freed as it is handed over.
    TEmCurso emCurso;
    const auto retidosAtras = [&emCurso] {
        std::size_t bytes = 0;
        for (auto pedido = std::next(emCurso.begin()); pedido != emCurso.end(); ++pedido) {
            bytes += (*pedido)->Bruto.size();
        }
        return bytes;
    };
    const auto iniciar = [&](const std::string& url) {
        auto pedido = std::make_unique<TPedidoJunto>(FCurl.get(), FConfig, FCancelado);
        CURL* const c = pedido->Curl.get();
        Definir(c, CURLOPT_SHARE, static_cast<CURLSH*>(FPartilha.get()));
        // Waiting to learn whether the connection multiplexes beats opening one per page.
        Definir(c, CURLOPT_PIPEWAIT, 1L);
        // Text only, on fresh handles: the library's own 16 KiB block instead of the half
        // megabyte kept for files, which every page would first have to fault in.
        Definir(c, CURLOPT_BUFFERSIZE, 16L * 1024);
        std::function<void(const THttpResposta&)> aoComecarCorpo;
        if (acrescentar) {
            aoComecarCorpo = [eu = pedido.get()](const THttpResposta& cabecalhos) {
                eu->CabecalhosAOuvir = cabecalhos;
            };
        }
        pedido->Transferencia.ParaTexto(pedido->Bruto, limite, folga, std::move(aoComecarCorpo));
        // What waits behind the next page to hand over stays within one page's limit in all,
        // whatever the sizes; the next page itself never waits, so the set always moves on.
        pedido->Transferencia.EsperarAVez([&, eu = pedido.get()](std::size_t tamanho) {
            const std::size_t retidos = retidosAtras();
            return emCurso.front().get() == eu ||
                   (retidos <= limite && tamanho <= limite - retidos);
        });
        pedido->Transferencia.Preparar(c, url, Linhas(url));
        pedido->NoMulti.emplace(multi.get(), c);
        return pedido;
    };

    std::deque<std::string> aPedir(urls.begin(), urls.end());
    const auto pedirMais = [&] {
        while (!aPedir.empty() && emCurso.size() < std::max<std::size_t>(aoMesmoTempo, 1)) {
            emCurso.push_back(iniciar(aPedir.front()));
            aPedir.pop_front();
        }
    };
    // Heard outside curl, which must not be re-entered from its callbacks.
    const auto ouvir = [&] {
        bool ouviu = false;
        for (auto& pedido : emCurso) {
            if (pedido->CabecalhosAOuvir) {
                for (std::string& url : acrescentar(*pedido->CabecalhosAOuvir)) {
                    aPedir.push_back(std::move(url));
                }
                pedido->CabecalhosAOuvir.reset();
                ouviu = true;
            }
        }
        return ouviu;
    };

    pedirMais();
    while (!emCurso.empty()) {
        Avancar(multi.get(), emCurso);
        if (ouvir()) {
            // Sent by curl's next run, before a hand-over that may take its time.
            pedirMais();
            continue;
        }
        while (!emCurso.empty() && emCurso.front()->Terminado) {
            const std::size_t retidos = retidosAtras() + emCurso.front()->Bruto.size();
            THttpClient::TResultado resultado = emCurso.front()->Concluir();
            resultado.BytesRetidos = retidos;
            emCurso.pop_front();
            if (!receber(std::move(resultado))) {
                return;
            }
        }
        pedirMais();
        // Room was made: the paused ones try again, the new head first.
        for (auto& pedido : emCurso) {
            if (pedido->Transferencia.Pausada()) {
                pedido->Transferencia.Retomar();
            }
        }
    }
}
