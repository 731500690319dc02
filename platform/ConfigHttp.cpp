#include "platform/ConfigHttp.h"

#include "platform/ProxyDoSistema.h"

THttpConfig ConfigHttpDoGerenciador(const TConfiguracao& config, const std::string& apiUrl) {
    THttpConfig http = ConfigDoGerenciador(config.TempoLimiteHttp);
    http.Token = config.TokenDaApi;
    http.ApiUrl = apiUrl;
    http.EscolherProxy = EscolhedorDeProxyDoSistema();
    return http;
}
