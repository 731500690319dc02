#include "net/OpcoesDoCurl.h"

#include <algorithm>
#include <mutex>

namespace {

// curl's own tool reads 100 KiB at a time; its library, 16 KiB. Fewer, larger blocks mean
// fewer calls into the write path and fewer, larger writes to the file.
constexpr long kBlocoDeRecepcao = 512 * 1024;

constexpr std::chrono::milliseconds kMaiorTempo{0x7fffffff};

}  // namespace

void IniciarCurlUmaVez() {
    static std::once_flag uma;
    static CURLcode resultado = CURLE_OK;
    std::call_once(uma, [] { resultado = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (resultado != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(resultado));
    }
}

std::chrono::milliseconds Limitado(std::chrono::milliseconds tempo) {
    return std::clamp(tempo, std::chrono::milliseconds(1), kMaiorTempo);
}

THttpConfig ConfigLimitada(THttpConfig config) {
    config.ConnectTimeout = Limitado(config.ConnectTimeout);
    config.ResponseTimeout = Limitado(config.ResponseTimeout);
    config.PrazoDoTexto = Limitado(config.PrazoDoTexto);
    return config;
}

void ConfigurarHandle(CURL* c, const THttpConfig& config) {
    // curl keeps a custom Authorization header off redirects to another host or port.
    Definir(c, CURLOPT_UNRESTRICTED_AUTH, 0L);
    if (!config.UserAgent.empty()) {
        Definir(c, CURLOPT_USERAGENT, config.UserAgent.c_str());
    }
    Definir(c, CURLOPT_NOSIGNAL, 1L);  // signals do not mix with the app's threads
    Definir(c, CURLOPT_BUFFERSIZE, kBlocoDeRecepcao);
    Definir(c, CURLOPT_PROTOCOLS_STR, "http,https");
    Definir(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Definir(c, CURLOPT_FOLLOWLOCATION, 1L);
    Definir(c, CURLOPT_MAXREDIRS, 5L);
    Definir(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config.ConnectTimeout.count()));
    Definir(c, CURLOPT_COOKIEFILE, "");
    Definir(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Definir(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config.CertificadosConfiaveis.empty()) {
        Definir(c, CURLOPT_CAINFO, config.CertificadosConfiaveis.c_str());
    }
#ifdef _WIN32
    // OpenSSL builds of curl know no CA bundle on Windows; trust the system's store instead.
    Definir(c, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
    // Company proxies ask for NTLM or Negotiate; an empty user and password make curl answer
    // through SSPI as the signed-in user, with no password of ours anywhere.
    Definir(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
    Definir(c, CURLOPT_PROXYUSERPWD, ":");
#endif
    // A proxy's CONNECT answer is not a response of ours; it would fake a progress event.
    Definir(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Definir(c, CURLOPT_NOPROGRESS, 0L);
}
