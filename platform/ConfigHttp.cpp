#include "platform/ConfigHttp.h"

#include "net/TextoAscii.h"
#include "net/TextosDoNucleo.h"
#include "platform/ProxyDoSistema.h"

namespace {

constexpr const char* kUserAgent = "Korvane-Updater";

}  // namespace

THttpConfig ConfigHttpDoGerenciador(const TConfiguracao& config, const std::string& apiUrl,
                                    TClienteHttp cliente) {
    THttpConfig http;
    http.ConnectTimeout = config.TempoLimiteHttp;
    http.ResponseTimeout = config.TempoLimiteHttp;
    http.EscolherProxy = EscolhedorDeProxyDoSistema();
    if (cliente == TClienteHttp::DaAtualizacao) {
        return http;
    }
    http.UserAgent = kUserAgent;
    if (EhHttps(apiUrl)) {
        http.Token = config.TokenDaApi;
    }
    http.ApiUrl = apiUrl;
    return http;
}

std::string AvisoDoTokenNaoEnviado(const TConfiguracao& config, const std::string& apiUrl) {
    if (config.TokenDaApi.empty() || EhHttps(apiUrl)) {
        return {};
    }
    return kTokenNaoEnviado;
}
