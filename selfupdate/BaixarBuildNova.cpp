#include "selfupdate/BaixarBuildNova.h"

#include "install/BaixarArquivo.h"
#include "install/ConferirAssinatura.h"
#include "install/TCacheDaLoja.h"
#include "install/VerificarDigest.h"
#include "net/TErroDoNucleo.h"
#include "net/THttpClient.h"
#include "platform/CaminhoUtf8.h"
#include "platform/TArquivoProprio.h"
#include "platform/TrocaDoExecutavel.h"

#include <system_error>
#include <utility>

namespace {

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
    throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoGravado, {Utf8DeCaminho(assinatura)});
}

// The published signature; when it cannot be had, the one the shop cache keeps beside the
// build, which is checked exactly as the published one would be.
std::string AssinaturaDaBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                                  const TLojaDoDownload& loja) {
    try {
        return BaixarAssinatura(client, build.Nome, build.UrlDaAssinatura);
    } catch (const std::exception&) {
        const auto hex = ChaveNaLoja(TConteudoPublicado{build.Digest});
        auto guardada = hex && !loja.Pasta.empty() ? TCacheDaLoja(loja.Pasta).LerAssinatura(*hex)
                                                   : std::nullopt;
        if (!guardada) {
            throw;
        }
        return std::move(*guardada);
    }
}

}  // namespace

void BaixarBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                     const std::filesystem::path& tempExe, const TChavesPublicas& chaves,
                     const TRetentativas& retentativas, THttpClient::TProgresso progresso,
                     const TLojaDoDownload& loja) {
    const std::filesystem::path assinatura = CaminhoDaAssinaturaDaBuildNova(tempExe);
    std::error_code erro;
    // A build left by an earlier failed run must not pass for this one.
    std::filesystem::remove(tempExe, erro);
    std::filesystem::remove(assinatura, erro);
    // The build is code we are about to run: what cannot be checked is not downloaded.
    if (chaves.empty() && !TemSha256(build.Digest)) {
        throw TErroDoNucleo(TCodigoDaFalha::BuildNovaSemSha256);
    }
    try {
        TConteudoPublicado publicado{build.Digest};
        publicado.Nome = build.Nome;
        std::string minisig;
        if (!chaves.empty()) {
            minisig = AssinaturaDaBuildNova(client, build, loja);
            GuardarAssinatura(assinatura, minisig);
            publicado.Conferir = [&](const TArquivoProprio& arquivo) {
                ConferirAssinaturaDoArquivo(arquivo, minisig, chaves, build.Tag, build.Nome);
            };
            publicado.AssinaturaConferida = [&minisig] { return minisig; };
        }
        const auto baixada = BaixarArquivo(client, build.Url, tempExe, publicado,
                                           std::move(progresso), retentativas, loja);
        if (baixada->Tamanho() == 0) {
            throw TErroDoNucleo(TCodigoDaFalha::BuildNovaVazia);
        }
    } catch (...) {
        std::filesystem::remove(tempExe, erro);
        std::filesystem::remove(assinatura, erro);
        throw;
    }
}
