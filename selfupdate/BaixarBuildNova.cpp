#include "selfupdate/BaixarBuildNova.h"

#include "install/BaixarArquivo.h"
#include "install/VerificarDigest.h"
#include "net/THttpClient.h"
#include "platform/ProxyDoSistema.h"
#include "platform/TConfiguracao.h"

#include <system_error>

THttpConfig ConfigDaAtualizacao(const TConfiguracao& config) {
    THttpConfig http;
    http.ConnectTimeout = config.TempoLimiteHttp;
    http.ResponseTimeout = config.TempoLimiteHttp;
    http.EscolherProxy = EscolhedorDeProxyDoSistema();
    return http;
}

bool BaixarBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                     const std::filesystem::path& tempExe, const TRetentativas& retentativas) {
    std::error_code erro;
    // A build left by an earlier failed run must not pass for this one.
    std::filesystem::remove(tempExe, erro);
    // The build is code we are about to run: without a digest to check it, it is not taken.
    if (!TemSha256(build.Digest)) {
        return false;
    }
    try {
        BaixarArquivo(client, build.Url, tempExe, {build.Digest}, {}, retentativas);
        if (std::filesystem::file_size(tempExe) > 0) {
            return true;
        }
    } catch (...) {
        // The worker reports nothing; whatever failed, the answer is "not applied".
    }
    std::filesystem::remove(tempExe, erro);
    return false;
}
