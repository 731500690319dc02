#pragma once

#include "net/THttpConfig.h"

#include <curl/curl.h>

#include <chrono>
#include <stdexcept>

// The handle policy every request of a client shares; the per-request parts are set by
// TTransferencia.

void IniciarCurlUmaVez();

template <typename T>
void Definir(CURL* curl, CURLoption opcao, T valor) {
    const CURLcode resultado = curl_easy_setopt(curl, opcao, valor);
    if (resultado != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(resultado));
    }
}

// curl takes its time-outs as long, 32 bits on Windows; about 24 days is wait enough.
std::chrono::milliseconds Limitado(std::chrono::milliseconds tempo);
THttpConfig ConfigLimitada(THttpConfig config);

// User-Agent, redirects, protocols, TLS, proxies' authentication, cookies, connect time-out.
void ConfigurarHandle(CURL* curl, const THttpConfig& config);
