#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

struct THttpConfig {
    std::string UserAgent;  // empty: no User-Agent header at all
    std::chrono::milliseconds ConnectTimeout{60000};
    std::chrono::milliseconds ResponseTimeout{60000};
    // Sent as "Authorization: Bearer" only to the scheme, host and port of ApiUrl, so it
    // never follows a redirect to the download host. Empty: no credentials at all.
    std::string Token{};  // braces: callers may leave these out without a warning
    std::string ApiUrl{};
    // The proxy for a URL: "host:port", "" for none; nullopt, or no function at all, leaves it
    // to libcurl's http_proxy, https_proxy and no_proxy.
    std::function<std::optional<std::string>(const std::string& url)> EscolherProxy{};
};

// The listing's and the transfers' client: the manager's User-Agent, one limit for both waits.
inline THttpConfig ConfigDoGerenciador(std::chrono::milliseconds tempoLimite) {
    return {"Korvane-Updater", tempoLimite, tempoLimite};
}
