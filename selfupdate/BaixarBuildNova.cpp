#include "selfupdate/BaixarBuildNova.h"

#include "install/BaixarArquivo.h"
#include "install/ConferirAssinatura.h"
#include "install/VerificarDigest.h"
#include "net/THttpClient.h"
#include "net/TextosDoNucleo.h"

#include <stdexcept>
#include <system_error>
#include <utility>

void BaixarBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                     const std::filesystem::path& tempExe, const TChavesPublicas& chaves,
                     const TRetentativas& retentativas, THttpClient::TProgresso progresso) {
    std::error_code erro;
    // A build left by an earlier failed run must not pass for this one.
    std::filesystem::remove(tempExe, erro);
    // The build is code we are about to run: what cannot be checked is not downloaded.
    if (chaves.empty() && !TemSha256(build.Digest)) {
        throw std::runtime_error(kBuildNovaSemSha256);
    }
    if (!chaves.empty() && build.UrlDaAssinatura.empty()) {
        throw std::runtime_error(TextoDaAssinaturaRecusada(build.Nome));
    }
    try {
        const auto baixada = BaixarArquivo(
            client, build.Url, tempExe,
            {build.Digest, std::nullopt,
             ConferenciaDaAssinatura(client, build.Nome, build.UrlDaAssinatura, chaves, build.Tag)},
            std::move(progresso), retentativas);
        if (baixada->Tamanho() == 0) {
            throw std::runtime_error(kBuildNovaVazia);
        }
    } catch (...) {
        std::filesystem::remove(tempExe, erro);
        throw;
    }
}
