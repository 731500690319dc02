#include "platform/ConfigHttp.h"

#include "net/TextoAscii.h"
#include "platform/ProxyDoSistema.h"

namespace {

bool EhHttps(const std::string& url) {
    return MinusculasAscii(url.substr(0, 8)) == "https://";
}

}  // namespace

THttpConfig ConfigHttpDoGerenciador(const TConfiguracao& config, const std::string& apiUrl) {
    THttpConfig http = ConfigDoGerenciador(config.TempoLimiteHttp);
    if (EhHttps(apiUrl)) {
        http.Token = config.TokenDaApi;
    }
    http.ApiUrl = apiUrl;
    http.EscolherProxy = EscolhedorDeProxyDoSistema();
    return http;
}

std::string AvisoDoTokenNaoEnviado(const TConfiguracao& config, const std::string& apiUrl) {
    if (config.TokenDaApi.empty() || EhHttps(apiUrl)) {
        return {};
    }
    return "O token do GitHub não foi enviado: o endereço da API não usa https.";
}
