#include "platform/TConfiguracao.h"

#include "platform/Executavel.h"

#include <charconv>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

std::optional<std::string> Variavel(const char* nome) {
#ifdef _WIN32
    // The narrow environment is in the ANSI code page: a folder outside it would read as '?'.
    const std::wstring largo(nome, nome + std::char_traits<char>::length(nome));
    const wchar_t* valor = _wgetenv(largo.c_str());
    if (valor == nullptr) {
        return std::nullopt;
    }
    const std::u8string texto = std::filesystem::path(valor).u8string();
    return std::string(texto.begin(), texto.end());
#else
    const char* valor = std::getenv(nome);
    if (valor == nullptr) {
        return std::nullopt;
    }
    return std::string(valor);
#endif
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
