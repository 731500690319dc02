/*
 * Builds the HTTP client settings. The self-update gets only the time-outs and the system's proxy
 * choice. The API client adds the User-Agent, the API address and, only over https, the token.
 * AvisoDoTokenNaoEnviado tests the same https condition, so the warning appears exactly when a
 * configured token was held back.
 */
#include "platform/ConfigHttp.h"

#include "net/TextoAscii.h"
#include "platform/ProxyDoSistema.h"

namespace {

constexpr const char* kUserAgent = "Korvane-Updater";

}  // namespace

THttpConfig ConfigHttpDaAtualizacao(const TConfiguracao& config) {
    THttpConfig http;
    http.ConnectTimeout = config.TempoLimiteHttp;
    http.ResponseTimeout = config.TempoLimiteHttp;
    http.EscolherProxy = EscolhedorDeProxyDoSistema();
    return http;
}

THttpConfig ConfigHttpDaApi(const TConfiguracao& config, const std::string& apiUrl) {
    THttpConfig http = ConfigHttpDaAtualizacao(config);
    http.UserAgent = kUserAgent;
    if (EhHttps(apiUrl)) {
        http.Token = config.TokenDaApi;
    }
    http.ApiUrl = apiUrl;
    return http;
}

std::optional<TFalha> AvisoDoTokenNaoEnviado(const TConfiguracao& config,
                                             const std::string& apiUrl) {
    if (config.TokenDaApi.empty() || EhHttps(apiUrl)) {
        return std::nullopt;
    }
    return Falha(TCodigoDaFalha::TokenNaoEnviado);
}
