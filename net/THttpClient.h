#pragma once

#include "net/THttpConfig.h"
#include "net/THttpResposta.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class TTransferencia;

// One reused curl easy handle: requests of one client share connections and cookies.
// Synchronous; use it from one thread at a time.
class THttpClient {
public:
    // Raised for final responses below 300: once when their headers arrive (readCount 0),
    // then after each stored block. contentLength is -1 when unknown or 0.
    using TProgresso = std::function<void(std::int64_t contentLength, std::int64_t readCount)>;

    explicit THttpClient(THttpConfig config = {});
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Makes the running transfer and every later one fail; safe from any thread.
    void Cancelar();
    bool Cancelado() const { return FCancelado; }

    // Asks for a compressed body and decodes it as UTF-8, invalid sequences replaced by
    // U+FFFD. Throws TCorpoGrandeDemais as soon as the decoded body (or its announced length)
    // passes limite bytes; TFalhaDeRede when the network fails. The whole request must end
    // within PrazoDoTexto. folga: room the body's buffer keeps past its end, for a reader
    // that reads a little beyond it.
    THttpResposta Get(const std::string& url,
                      std::size_t limite = std::numeric_limits<std::size_t>::max(),
                      std::size_t folga = 0);

    // As Get, with the body's bytes as they came (a compressed one decoded), not made UTF-8:
    // for a small file whose bytes are signed.
    THttpResposta GetBytes(const std::string& url,
                           std::size_t limite = std::numeric_limits<std::size_t>::max(),
                           std::size_t folga = 0);

    // One text GET of several made at once: its response, or what Get would have thrown.
    struct TResultado {
        THttpResposta Resposta;
        std::exception_ptr Erro;
        // The bodies the set held when this one was handed over, its own included: the most
        // it held at once is the largest of these.
        std::size_t BytesRetidos = 0;
    };
    // Takes each result in the order of urls, as soon as it and every one before it have come;
    // false stops the set. It runs outside curl, so it may take its time.
    using TReceber = std::function<bool(TResultado resultado)>;
    // Hears a request's final 2xx status and headers as soon as they are in, before its body;
    // the urls it returns join the end of the set, in that order.
    using TAcrescentar = std::function<std::vector<std::string>(const THttpResposta& cabecalhos)>;
    // The urls as streams of one HTTP/2 connection when the server offers it, else over a
    // connection each, up to ten; never more than aoMesmoTempo asked and not yet handed to
    // receber (one that came early waits for those before it, and counts), and those behind
    // the next to hand over paused once their bodies would hold more than limite together,
    // so what is held stays within about twice limite.
    void GetJuntos(const std::vector<std::string>& urls, std::size_t aoMesmoTempo,
                   const TReceber& receber,
                   std::size_t limite = std::numeric_limits<std::size_t>::max(),
                   std::size_t folga = 0, const TAcrescentar& acrescentar = {});

    // What a download may ask beyond the plain GET.
    struct TPedidoDeArquivo {
        // Request header lines such as "Range: bytes=10-"; they follow redirects.
        std::vector<std::string> Cabecalhos;
        // Hears the final 2xx response's status and headers before its first byte is written.
        std::function<void(const THttpResposta& resposta)> AoComecarCorpo;
    };

    // Writes the final response's body, as stored, into destino whatever the status;
    // progresso hears only this request. Broken off when the body comes slower than
    // BytesPorSegundoMinimos over a ResponseTimeout.
    THttpResposta GetParaArquivo(const std::string& url, std::ostream& destino,
                                 TProgresso progresso = {}, TPedidoDeArquivo pedido = {});

private:
    // The request's header lines: the token only towards the API's origin.
    std::vector<std::string> Linhas(const std::string& url,
                                    const std::vector<std::string>& extras = {}) const;
    THttpResposta Executar(const std::string& url, TTransferencia& transferencia,
                           const std::vector<std::string>& extras = {});
    void VerificarCancelamento() const;

    struct TLiberarCurl {
        void operator()(void* curl) const;
    };
    struct TLiberarPartilha {
        void operator()(void* partilha) const;
    };

    THttpConfig FConfig;
    std::string FOrigemDaApi;  // where the token goes; empty without one
    // Connections, TLS sessions and names: pages fetched together reuse the first one's.
    std::unique_ptr<void, TLiberarPartilha> FPartilha;  // CURLSH*
    std::unique_ptr<void, TLiberarCurl> FCurl;          // CURL*, opaque so users need no curl
    std::atomic<bool> FCancelado{false};
};
