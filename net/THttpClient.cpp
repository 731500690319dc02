/*
 * Wraps one curl easy handle, plus a share of connections, TLS sessions and names, for synchronous
 * GETs. The constructor sets the handle up once. Each Get, GetBytes or GetParaArquivo builds a
 * TTransferencia bound to the config and the cancel flag, and points it at a string or a stream.
 * Executar then runs it on the reused handle and turns curl's result into a response or a throw.
 */
#include "net/THttpClient.h"

#include "net/OpcoesDoCurl.h"
#include "net/Origem.h"
#include "net/TErroDoNucleo.h"
#include "net/TTransferencia.h"
#include "net/Utf8.h"

#include <curl/curl.h>

#include <utility>

void THttpClient::TLiberarCurl::operator()(void* curl) const {
    curl_easy_cleanup(static_cast<CURL*>(curl));
}

void THttpClient::TLiberarPartilha::operator()(void* partilha) const {
    curl_share_cleanup(static_cast<CURLSH*>(partilha));
}

THttpClient::THttpClient(THttpConfig config) : FConfig(ConfigLimitada(std::move(config))) {
    IniciarCurlUmaVez();
    // One thread uses the client at a time, so the share needs no locks.
    FPartilha.reset(curl_share_init());
    FCurl.reset(curl_easy_init());
    // If either init fails, the one already made is freed by its unique_ptr as the constructor
    // throws.
    if (!FPartilha || !FCurl) {
        throw TErroDoNucleo(TCodigoDaFalha::LibcurlNaoIniciou);
    }
    CURLSH* const partilha = static_cast<CURLSH*>(FPartilha.get());
    for (const curl_lock_data dado :
         {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_SSL_SESSION, CURL_LOCK_DATA_DNS}) {
        curl_share_setopt(partilha, CURLSHOPT_SHARE, dado);
    }
    CURL* const c = static_cast<CURL*>(FCurl.get());
    ConfigurarHandle(c, FConfig);
    Definir(c, CURLOPT_SHARE, partilha);
    // Without a token FOrigemDaApi stays empty, so Linhas never adds Authorization.
    if (!FConfig.Token.empty()) {
        FOrigemDaApi = OrigemDe(FConfig.ApiUrl);
    }
}

THttpClient::~THttpClient() = default;

void THttpClient::Cancelar() {
    FCancelado = true;
}

void THttpClient::VerificarCancelamento() const {
    if (FCancelado) {
        throw TErroDoNucleo(TCodigoDaFalha::TransferenciaCancelada);
    }
}

std::vector<std::string> THttpClient::Linhas(const std::string& url,
                                             const std::vector<std::string>& extras) const {
    // An empty "Accept:" makes curl drop the "Accept: */*" it would add.
    std::vector<std::string> linhas{"Accept:"};
    // Only a URL with ApiUrl's origin gets the token. A download URL on another host gets none.
    if (!FOrigemDaApi.empty() && OrigemDe(url) == FOrigemDaApi) {
        linhas.push_back("Authorization: Bearer " + FConfig.Token);
    }
    linhas.insert(linhas.end(), extras.begin(), extras.end());
    return linhas;
}

THttpResposta THttpClient::Get(const std::string& url, std::size_t limite, std::size_t folga) {
    THttpResposta resposta = GetBytes(url, limite, folga);
    // The UTF-8 repair runs on the whole body, so a sequence split between received blocks is seen
    // intact.
    resposta.Body = CorrigirUtf8(std::move(resposta.Body));
    return resposta;
}

THttpResposta THttpClient::GetBytes(const std::string& url, std::size_t limite, std::size_t folga) {
    std::string bruto;
    // The transfer holds FCancelado by reference, so a Cancelar from another thread reaches it
    // while curl runs.
    TTransferencia transferencia(FConfig, FCancelado);
    transferencia.ParaTexto(bruto, limite, folga);
    THttpResposta resposta = Executar(url, transferencia);
    // bruto is filled by the write callback during Executar and moved in only once Concluir has
    // returned without throwing.
    resposta.Body = std::move(bruto);
    return resposta;
}

THttpResposta THttpClient::GetParaArquivo(const std::string& url, std::ostream& destino,
                                          TProgresso progresso, TPedidoDeArquivo pedido) {
    TTransferencia transferencia(FConfig, FCancelado);
    transferencia.ParaArquivo(destino, std::move(progresso), std::move(pedido.AoComecarCorpo));
    return Executar(url, transferencia, pedido.Cabecalhos);
}

THttpResposta THttpClient::Executar(const std::string& url, TTransferencia& transferencia,
                                    const std::vector<std::string>& extras) {
    VerificarCancelamento();
    CURL* const c = static_cast<CURL*>(FCurl.get());
    transferencia.Preparar(c, url, Linhas(url, extras));
    const CURLcode resultado = curl_easy_perform(c);
    // Desligar runs before Concluir, which may throw. After it, the reused handle no longer points
    // at this transfer's header list and error buffer, which die with the transfer.
    Desligar(c);
    return transferencia.Concluir(resultado);
}
