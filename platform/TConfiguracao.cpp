/*
 * Builds a TConfiguracao from the environment, starting from the struct's defaults and replacing
 * each one only when its variable holds a usable value. Variavel gives every variable as UTF-8
 * text on both systems. CaminhoLido turns that text back into a path. Helpers check the timeout
 * and the repository before they replace a default. The log folder is derived from Home, so Home
 * must be read first. The executable's path comes last, and it stays empty if it cannot be found.
 */
#include "platform/TConfiguracao.h"

#include "net/TextoAscii.h"
#include "platform/Executavel.h"

#include <charconv>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <utility>

namespace {

// Unset gives nullopt, but a variable set to empty gives an empty string, so each caller that
// ignores empty values checks for that itself.
std::optional<std::string> Variavel(const char* nome) {
#ifdef _WIN32
    // The narrow environment is in the ANSI code page: a folder outside it would read as '?'.
    const std::wstring largo(nome, nome + std::char_traits<char>::length(nome));
    // Widening each byte to a wchar_t is right only for ASCII names, which every name passed here
    // is.
    const wchar_t* valor = _wgetenv(largo.c_str());
    if (valor == nullptr) {
        return std::nullopt;
    }
    // The path converts the wide value to UTF-8, so characters outside the ANSI code page survive.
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

// Whole positive milliseconds; more than curl's 32-bit long holds (some 24 days) reads as that.
std::chrono::milliseconds TempoLimiteLido(std::string_view texto,
                                          std::chrono::milliseconds padrao) {
    // 2147483647 ms, about 24.8 days.
    constexpr long long kMaior = 0x7fffffff;
    // Only bare digits count: "-5", "+5" and " 10" all keep the default.
    const bool soDigitos =
        !texto.empty() && texto.find_first_not_of("0123456789") == std::string_view::npos;
    if (!soDigitos) {
        return padrao;
    }
    long long ms = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), ms);
    // "3000000000" parses but exceeds kMaior, and a twenty-digit value overflows long long; both
    // read as the cap.
    if (erro == std::errc::result_out_of_range || (erro == std::errc() && ms > kMaior)) {
        return std::chrono::milliseconds(kMaior);
    }
    // "0" parses as 0 and keeps the default, since a zero timeout is refused.
    if (erro != std::errc() || fim != texto.data() + texto.size() || ms <= 0) {
        return padrao;
    }
    return std::chrono::milliseconds(ms);
}

// The bytes are copied unchanged into a u8string, so the path reads them as UTF-8 rather than in
// the native narrow encoding.
std::filesystem::path CaminhoLido(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path PastaDoRegistroLida(const std::string& home) {
#ifdef _WIN32
    (void)home;
    const auto local = Variavel("LOCALAPPDATA");
    // An unset or empty LOCALAPPDATA gives an empty path, which means no log.
    return local && !local->empty() ? CaminhoLido(*local) / "Korvane" : std::filesystem::path();
#else
    // The XDG rule: a relative value is ignored.
    if (const auto estado = Variavel("XDG_STATE_HOME"); estado && estado->starts_with('/')) {
        return CaminhoLido(*estado) / "korvane";
    }
    // With HOME=/home/u the log folder is /home/u/.local/state/korvane. An empty Home means no
    // log.
    return home.empty() ? std::filesystem::path()
                        : CaminhoLido(home) / ".local" / "state" / "korvane";
#endif
}

}  // namespace

bool RepositorioValido(std::string_view texto) {
    // Only the first '/' splits the text: "a/b/c" leaves "b/c" as the name, which fails because
    // '/' is not an allowed letter.
    const auto barra = texto.find('/');
    if (barra == std::string_view::npos) {
        return false;
    }
    const auto parteValida = [](std::string_view parte) {
        return !parte.empty() && parte != "." && parte != ".." &&
               parte.find_first_not_of(
                   "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                   "0123456789-_.") == std::string_view::npos;
    };
    return parteValida(texto.substr(0, barra)) && parteValida(texto.substr(barra + 1));
}

TConfiguracao LerConfiguracao() {
    TConfiguracao config;
    if (auto api = Variavel("KORVANE_API_URL"); api && !api->empty()) {
        config.ApiUrl = *api;
    }
    // An invalid repository keeps the default without any notice.
    if (auto repositorio = Variavel("KORVANE_REPO");
        repositorio && RepositorioValido(*repositorio)) {
        config.Repositorio = *repositorio;
    }
    // A value that is set but unreadable keeps the default timeout.
    if (auto tempo = Variavel("KORVANE_HTTP_TIMEOUT_MS")) {
        config.TempoLimiteHttp = TempoLimiteLido(*tempo, config.TempoLimiteHttp);
    }
    // The order GitHub's own command line reads them in.
    for (const char* nome : {"KORVANE_GITHUB_TOKEN", "GH_TOKEN", "GITHUB_TOKEN"}) {
        // The first non-empty token wins. Empty ones earlier in the list are skipped.
        if (auto token = Variavel(nome); token && !token->empty()) {
            config.TokenDaApi = std::move(*token);
            break;
        }
    }
    // Kept as set, even when empty.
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
    if (auto pasta = Variavel("KORVANE_PASTA"); pasta && !pasta->empty()) {
        config.PastaDaInstalacao = CaminhoLido(*pasta);
    }
    // Must follow the reading of Home, from which it is derived.
    config.PastaDoRegistro = PastaDoRegistroLida(config.Home);
    if (auto cache = Variavel("KORVANE_CACHE_DA_LOJA"); cache && !cache->empty()) {
        config.CacheDaLoja = CaminhoLido(*cache);
    }
    // An unset variable is passed as empty text. The default cap stays whenever nothing is read.
    if (const auto maximo = LerTamanhoEmBytes(Variavel("KORVANE_CACHE_DA_LOJA_MAX").value_or(""))) {
        config.TamanhoMaximoDaLoja = *maximo;
    }
    // If CaminhoDoExecutavel throws, Executavel stays empty.
    try {
        config.Executavel = CaminhoDoExecutavel();
    } catch (const std::exception&) {
        // Without it there is nothing to replace; the self-update then fails quietly.
    }
    return config;
}
