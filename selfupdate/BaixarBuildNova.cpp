#include "selfupdate/BaixarBuildNova.h"

#include "install/BaixarArquivo.h"
#include "install/VerificarDigest.h"
#include "net/THttpClient.h"
#include "net/TextosDoNucleo.h"
#include "platform/CaminhoUtf8.h"
#include "platform/TArquivoProprio.h"
#include "platform/TrocaDoExecutavel.h"
#include "selfupdate/ConferirBuildNova.h"

#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

// Every cause, a missing signature or one that fails to arrive included, refuses the build
// the same way: it did not prove who made it.
std::string BaixarAssinatura(THttpClient& client, const TBuildDoGerenciador& build) {
    try {
        if (build.UrlDaAssinatura.empty()) {
            throw std::runtime_error(kAssinaturaNaoPublicada);
        }
        THttpResposta resposta = client.Get(build.UrlDaAssinatura, kTamanhoMaximoDaAssinatura);
        if (resposta.StatusCode != 200) {
            throw std::runtime_error("HTTP " + std::to_string(resposta.StatusCode));
        }
        return std::move(resposta.Body);
    } catch (const std::exception&) {
        throw std::runtime_error(TextoDaAssinaturaRecusada(build.Nome));
    }
}

// Kept beside the build, so the swap can check it again with no network.
void GuardarAssinatura(const std::filesystem::path& assinatura, const std::string& minisig) {
    try {
        const auto arquivo = TArquivoProprio::Criar(assinatura);
        if (arquivo->Saida().write(minisig.data(), static_cast<std::streamsize>(minisig.size())) &&
            !arquivo->GravarNoDisco()) {
            return;
        }
    } catch (const std::system_error&) {
    }
    throw std::runtime_error(TextoDoArquivoNaoGravado(Utf8DeCaminho(assinatura)));
}

}  // namespace

void BaixarBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                     const std::filesystem::path& tempExe, const TChavesPublicas& chaves,
                     const TRetentativas& retentativas, THttpClient::TProgresso progresso) {
    const std::filesystem::path assinatura = CaminhoDaAssinaturaDaBuildNova(tempExe);
    std::error_code erro;
    // A build left by an earlier failed run must not pass for this one.
    std::filesystem::remove(tempExe, erro);
    std::filesystem::remove(assinatura, erro);
    // The build is code we are about to run: what cannot be checked is not downloaded.
    if (chaves.empty() && !TemSha256(build.Digest)) {
        throw std::runtime_error(kBuildNovaSemSha256);
    }
    try {
        TConferencia conferir;
        if (!chaves.empty()) {
            GuardarAssinatura(assinatura, BaixarAssinatura(client, build));
            conferir = [&](const std::filesystem::path& arquivo) {
                try {
                    ConferirBuildNova(arquivo, assinatura, chaves, build.Tag);
                } catch (const std::exception&) {
                    throw std::runtime_error(TextoDaAssinaturaRecusada(build.Nome));
                }
            };
        }
        BaixarArquivo(client, build.Url, tempExe, {build.Digest, std::nullopt, std::move(conferir)},
                      std::move(progresso), retentativas);
        if (std::filesystem::file_size(tempExe) == 0) {
            throw std::runtime_error(kBuildNovaVazia);
        }
    } catch (...) {
        std::filesystem::remove(tempExe, erro);
        std::filesystem::remove(assinatura, erro);
        throw;
    }
}
