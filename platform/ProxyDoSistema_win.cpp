/*
 * Answers each URL's proxy from the current user's Internet settings. The automatic script or WPAD
 * is tried first when configured, then the static list through EscolherProxyDaLista. A shared
 * TProxyDoSistema behind the returned function keeps one WinHTTP session and caches each origin's
 * answer under a mutex. Calls from several threads, and repeated requests to one host, therefore
 * reuse the first lookup. nullopt means the settings give no answer.
 */
#include "platform/ProxyDoSistema.h"

#include "platform/ListaDeProxies.h"

#include <windows.h>
#include <winhttp.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

// WinHTTP hands back its strings allocated for GlobalFree.
struct TLiberarTexto {
    void operator()(wchar_t* texto) const { GlobalFree(texto); }
};
using TTexto = std::unique_ptr<wchar_t, TLiberarTexto>;

struct TFecharHandle {
    void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};

std::string Utf8(const wchar_t* texto) {
    if (texto == nullptr || *texto == L'\0') {
        return {};
    }
    // With length -1 the size counts the terminator, which is removed after the conversion.
    const int tamanho = WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr);
    std::string saida(static_cast<std::size_t>(tamanho), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto, -1, saida.data(), tamanho, nullptr, nullptr);
    saida.pop_back();  // the terminator
    return saida;
}

std::wstring Larga(const std::string& texto) {
    const int tamanho = MultiByteToWideChar(CP_UTF8, 0, texto.c_str(), -1, nullptr, 0);
    std::wstring saida(static_cast<std::size_t>(tamanho), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.c_str(), -1, saida.data(), tamanho);
    saida.pop_back();
    return saida;
}

// scheme://host[:port] of url, the part a proxy choice depends on for our requests.
std::string Origem(const std::string& url) {
    const auto separador = url.find("://");
    const auto fim = url.find_first_of("/?#", separador == std::string::npos ? 0 : separador + 3);
    return url.substr(0, fim);
}

// One WinHTTP session for the automatic lookups, and their answers per origin, since WPAD can
// take seconds and the listing asks for the same host up to ten times.
class TProxyDoSistema {
public:
    std::optional<std::string> Escolher(const std::string& url) {
        const std::lock_guard trava(FMutex);
        const std::string origem = Origem(url);
        // nullopt answers are cached too, so a lookup that gave nothing is not repeated for that
        // origin.
        if (const auto visto = FVistos.find(origem); visto != FVistos.end()) {
            return visto->second;
        }
        const auto escolha = Consultar(url);
        FVistos.emplace(origem, escolha);
        return escolha;
    }

private:
    std::optional<std::string> Consultar(const std::string& url) {
        WINHTTP_CURRENT_USER_IE_PROXY_CONFIG ie{};
        if (!WinHttpGetIEProxyConfigForCurrentUser(&ie)) {
            return std::nullopt;
        }
        // All three strings are owned at once, so each is freed on every return.
        const TTexto script(ie.lpszAutoConfigUrl);
        const TTexto proxies(ie.lpszProxy);
        const TTexto excecoes(ie.lpszProxyBypass);
        // When the automatic answer fails, the static list is still tried.
        if (ie.fAutoDetect || script) {
            if (auto automatico = Automatico(url, script.get())) {
                return automatico;
            }
        }
        // Without a static list the settings say nothing, leaving the choice to libcurl.
        if (!proxies) {
            return std::nullopt;
        }
        return EscolherProxyDaLista(url, Utf8(proxies.get()), Utf8(excecoes.get()));
    }

    // The script's (or WPAD's) answer; nullopt when there is none to be had.
    std::optional<std::string> Automatico(const std::string& url, const wchar_t* script) {
        if (!FSessao) {
            // The session itself uses no proxy. It is opened on the first automatic lookup and
            // kept for later ones, and a failed open is retried on the next lookup.
            FSessao.reset(WinHttpOpen(L"Korvane", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                      WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
        }
        if (!FSessao) {
            return std::nullopt;
        }
        WINHTTP_AUTOPROXY_OPTIONS opcoes{};
        // A configured script takes precedence; without one, WPAD is sought through DHCP and DNS.
        if (script != nullptr) {
            opcoes.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
            opcoes.lpszAutoConfigUrl = script;
        } else {
            opcoes.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
            opcoes.dwAutoDetectFlags =
                WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
        }
        // A script behind an authenticating server is fetched as the signed-in user.
        opcoes.fAutoLogonIfChallenged = TRUE;
        WINHTTP_PROXY_INFO info{};
        if (!WinHttpGetProxyForUrl(FSessao.get(), Larga(url).c_str(), &opcoes, &info)) {
            return std::nullopt;
        }
        const TTexto proxies(info.lpszProxy);
        const TTexto excecoes(info.lpszProxyBypass);
        // A direct answer is an empty string rather than nullopt, so libcurl's variables cannot
        // override it.
        if (info.dwAccessType == WINHTTP_ACCESS_TYPE_NO_PROXY || !proxies) {
            return std::string();
        }
        return EscolherProxyDaLista(url, Utf8(proxies.get()), Utf8(excecoes.get()));
    }

    std::mutex FMutex;
    std::unique_ptr<void, TFecharHandle> FSessao;
    std::map<std::string, std::optional<std::string>> FVistos;
};

}  // namespace

TEscolherProxy EscolhedorDeProxyDoSistema() {
    // Each chooser gets its own cache, and copies of the returned function share it through the
    // shared_ptr.
    auto proxy = std::make_shared<TProxyDoSistema>();
    return [proxy](const std::string& url) { return proxy->Escolher(url); };
}
