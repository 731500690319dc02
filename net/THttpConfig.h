#pragma once

#include <chrono>
#include <cstdint>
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
    // The most a text GET (a page of the release list) may take in all: a server that drips
    // a byte now and then never stays silent long enough for ResponseTimeout.
    std::chrono::milliseconds PrazoDoTexto{120000};
    // A file download slower than this over a whole ResponseTimeout is broken off. 1 KB/s
    // lets a package arrive over the slowest line still in use and stops a drip.
    std::int64_t BytesPorSegundoMinimos = 1024;
    std::string CertificadosConfiaveis{};  // PEM file; empty: the system's store
};
