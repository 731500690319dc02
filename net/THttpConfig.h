#pragma once

#include <chrono>
#include <string>

struct THttpConfig {
    std::string UserAgent;  // empty: no User-Agent header at all
    std::chrono::milliseconds ConnectTimeout{60000};
    std::chrono::milliseconds ResponseTimeout{60000};
};

// The listing's and the transfers' client: the manager's User-Agent, one limit for both waits.
inline THttpConfig ConfigDoGerenciador(std::chrono::milliseconds tempoLimite) {
    return {"Korvane-Updater", tempoLimite, tempoLimite};
}
