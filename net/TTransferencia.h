#pragma once

#include "net/THttpClient.h"
#include "net/THttpConfig.h"
#include "net/THttpResposta.h"

#include <curl/curl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Takes back from curl what pointed into a finished transfer.
void Desligar(CURL* curl);

// State of one request on one easy handle: curl calls back into it, and it outlives the
// transfer. Either a text body kept in memory or a body written into a stream.
class TTransferencia {
public:
    using TRelogio = std::chrono::steady_clock;

    TTransferencia(const THttpConfig& config, const std::atomic<bool>& cancelado);
    TTransferencia(const TTransferencia&) = delete;
    TTransferencia& operator=(const TTransferencia&) = delete;

    // Text: the decoded body goes into corpo, refused past limite, with folga bytes of room
    // left past its end when its size is announced; aoComecarCorpo as for a file.
    void ParaTexto(std::string& corpo, std::size_t limite, std::size_t folga,
                   std::function<void(const THttpResposta&)> aoComecarCorpo = {});
    void ParaArquivo(std::ostream& destino, THttpClient::TProgresso progresso,
                     std::function<void(const THttpResposta&)> aoComecarCorpo);
    // A text body waiting its turn: a block cabe refuses stays with curl, which pauses the
    // transfer (and its progress calls, so the response timer) until Retomar.
    void EsperarAVez(std::function<bool(std::size_t tamanho)> cabe);
    bool Pausada() const { return FPausada; }
    void Retomar();

    // Sets every per-request option of curl, which must stay alive until the transfer ends.
    void Preparar(CURL* curl, const std::string& url, const std::vector<std::string>& linhas);
    // After the transfer: the response, or the exception that tells why there is none.
    THttpResposta Concluir(CURLcode resultado);

private:
    [[noreturn]] void Falhar(CURLcode resultado) const;

    void NovaResposta(std::string_view linha);
    void Cabecalho(std::string_view linha);
    void CabecalhosTerminados();
    bool CabeNoLimite(std::size_t mais);
    bool Guardar(const char* dados, std::size_t tamanho);
    bool Continuar(curl_off_t recebido);

    static size_t AoCabecalho(char* dados, size_t, size_t tamanho, void* eu);
    static size_t AoReceber(char* dados, size_t, size_t tamanho, void* eu);
    static int AoProgredir(void* eu, curl_off_t, curl_off_t recebido, curl_off_t, curl_off_t);
    static int AoCriarSocket(void* eu, curl_socket_t, curlsocktype);
    static int AoPreparar(void* eu, char*, char*, int, int);

    struct TLiberarLista {
        void operator()(curl_slist* lista) const { curl_slist_free_all(lista); }
    };

    const THttpConfig& FConfig;
    const std::atomic<bool>& FCancelado;
    CURL* FCurl = nullptr;
    std::unique_ptr<curl_slist, TLiberarLista> FLinhas;
    std::array<char, CURL_ERROR_SIZE> FErro{};

    std::ostream* FDestino = nullptr;
    std::string* FCorpo = nullptr;
    std::size_t FLimite = std::numeric_limits<std::size_t>::max();  // of FCorpo
    std::size_t FFolga = 0;
    THttpClient::TProgresso FProgresso;
    std::function<void(const THttpResposta&)> FAoComecarCorpo;
    std::function<bool(std::size_t)> FCabe;
    bool FPausada = false;
    bool FPassouDoLimite = false;
    bool FHttps = false;

    // Response being received; a redirect or 1xx status line starts a new one.
    long FCodigo = 0;
    std::string FFrase;
    std::int64_t FTamanho = -1;
    bool FComprimida = false;
    std::vector<std::pair<std::string, std::string>> FCabecalhos;
    bool FCabecalhosTerminados = false;
    bool FInformar = false;
    std::int64_t FLidos = 0;

    // The response timer runs from the moment a request goes out; connecting has its own.
    bool FAguardando = false;
    TRelogio::time_point FUltimaAtividade;
    curl_off_t FUltimoRecebido = 0;
    bool FTempoEsgotado = false;

    // Exceptions must not unwind through curl; they wait here until the transfer ends.
    std::exception_ptr FExcecao;
    // errno of a failed write into FDestino, 0 when the stream did not say.
    int FErroAoGravar = 0;
};
