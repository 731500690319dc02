#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct THttpConfig {
    std::string UserAgent;  // empty: no User-Agent header at all
    std::chrono::milliseconds ConnectTimeout{60000};
    std::chrono::milliseconds ResponseTimeout{60000};
    // The most a text GET (a page of the release list) may take in all: a server that drips
    // a byte now and then never stays silent long enough for ResponseTimeout.
    std::chrono::milliseconds PrazoDoTexto{120000};
    // A file download slower than this over a whole ResponseTimeout is broken off. 1 KB/s
    // lets a package arrive over the slowest line still in use and stops a drip.
    std::int64_t BytesPorSegundoMinimos = 1024;
    std::string CertificadosConfiaveis{};  // PEM file; empty: the system's store
};

// The listing's and the transfers' client: the manager's User-Agent, one limit for both waits.
inline THttpConfig ConfigDoGerenciador(std::chrono::milliseconds tempoLimite) {
    return {"Korvane-Updater", tempoLimite, tempoLimite};
}
