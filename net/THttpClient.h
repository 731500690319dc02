#pragma once

#include "net/THttpConfig.h"
#include "net/THttpResposta.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <vector>

struct curl_slist;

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

    // Body decoded as UTF-8, invalid sequences replaced by U+FFFD. Throws TCorpoGrandeDemais
    // as soon as the body (or its announced length) passes limite bytes. The whole request
    // must end within PrazoDoTexto.
    THttpResposta Get(const std::string& url,
                      std::size_t limite = std::numeric_limits<std::size_t>::max());

    // What a download may ask beyond the plain GET.
    struct TPedidoDeArquivo {
        // Request header lines such as "Range: bytes=10-"; they follow redirects.
        std::vector<std::string> Cabecalhos;
        // Hears the final 2xx response's status and headers before its first byte is written.
        std::function<void(const THttpResposta& resposta)> AoComecarCorpo;
    };

    // Writes the final response's body into destino whatever the status; progresso hears
    // only this request. Broken off when the body comes slower than BytesPorSegundoMinimos
    // over a ResponseTimeout.
    THttpResposta GetParaArquivo(const std::string& url, std::ostream& destino,
                                 TProgresso progresso = {}, TPedidoDeArquivo pedido = {});

private:
    struct TTransferencia;
    [[noreturn]] void FalharTransferencia(const TTransferencia& transferencia, int resultado);
    THttpResposta Executar(const std::string& url, TTransferencia& transferencia,
                           const std::vector<std::string>& cabecalhos = {});
    std::string TextoDaFalhaDoCurl(int resultado, const TTransferencia& transferencia) const;

    struct TLiberarLista {
        void operator()(curl_slist* lista) const;
    };

    void* FCurl;  // CURL*, kept opaque so users need no curl headers
    // Built for each request, which may add its own and the token's.
    std::unique_ptr<curl_slist, TLiberarLista> FCabecalhos;
    std::string FOrigemDaApi;       // where the token goes; empty without one
    std::unique_ptr<char[]> FErro;  // CURL_ERROR_SIZE bytes, curl writes its message here
    THttpConfig FConfig;
    std::atomic<bool> FCancelado{false};
};
