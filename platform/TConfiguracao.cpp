#include "platform/TConfiguracao.h"

#include "platform/Executavel.h"

#include <charconv>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <utility>

namespace {

std::optional<std::string> Variavel(const char* nome) {
    const char* valor = std::getenv(nome);
    if (valor == nullptr) {
        return std::nullopt;
    }
    return std::string(valor);
}

}  // namespace

TConfiguracao LerConfiguracao() {
    TConfiguracao config;
    if (auto api = Variavel("KORVANE_API_URL"); api && !api->empty()) {
        config.ApiUrl = *api;
    }
    if (auto tempo = Variavel("KORVANE_HTTP_TIMEOUT_MS")) {
        long long ms = 0;
        const auto [fim, erro] = std::from_chars(tempo->data(), tempo->data() + tempo->size(), ms);
        if (erro == std::errc() && fim == tempo->data() + tempo->size() && ms > 0) {
            config.TempoLimiteHttp = std::chrono::milliseconds(ms);
        }
    }
    // The order GitHub's own command line reads them in.
    for (const char* nome : {"KORVANE_GITHUB_TOKEN", "GH_TOKEN", "GITHUB_TOKEN"}) {
        if (auto token = Variavel(nome); token && !token->empty()) {
            config.TokenDaApi = std::move(*token);
            break;
        }
    }
    config.Temp = Variavel("TEMP");
#ifdef _WIN32
    config.Home = Variavel("USERPROFILE").value_or("");
#else
    config.Home = Variavel("HOME").value_or("");
#endif
    if (auto host = Variavel("KORVANE_SUPPORT_HOST"); host && !host->empty()) {
        config.HostDeMensagens = *host;
    }
    if (auto telefone = Variavel("KORVANE_SUPPORT_PHONE"); telefone && !telefone->empty()) {
        config.TelefoneDoSuporte = *telefone;
    }
    try {
        config.Executavel = CaminhoDoExecutavel();
    } catch (const std::exception&) {
        // Without it there is nothing to replace; the self-update then fails quietly.
    }
    return config;
}
