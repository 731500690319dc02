/*
 * Checks a downloaded manager build against the signature kept beside it, before the swap runs it.
 * ConferirBuildNova throws on any failure. ConferenciaDaTroca wraps it in a callable that returns
 * true or false and captures its keys and version by value.
 */
#include "selfupdate/ConferirBuildNova.h"

#include "assinatura/VerificarAssinatura.h"
#include "catalog/RegrasDeVersao.h"
#include "install/ConferirAssinatura.h"
#include "net/TErroDoNucleo.h"
#include "platform/LerArquivoComum.h"
#include "platform/TArquivoProprio.h"

#include <utility>

void ConferirBuildNova(const std::filesystem::path& build, const TChavesPublicas& chaves,
                       std::string_view versaoAtual) {
    // A missing or oversized signature file is reported as AssinaturaNaoPublicada.
    const auto minisig =
        LerArquivoComum(CaminhoDaAssinaturaDaBuildNova(build), kTamanhoMaximoDaAssinatura);
    if (!minisig) {
        throw TErroDoNucleo(TCodigoDaFalha::AssinaturaNaoPublicada);
    }
    const auto arquivo = TArquivoProprio::AbrirParaLer(build);
    const std::string comentario =
        VerificarAssinatura(ArquivoAssinadoDe(*arquivo), *minisig, chaves);
    // Our own older build, planted with its own signature, passes the key: the signed version
    // must also move forward.
    const auto tag = TagDoComentario(comentario);
    if (!tag || !EhBuildDoGerenciador(*tag)) {
        throw TErroDoNucleo(TCodigoDaFalha::AssinaturaRecusadaPor, {},
                            Falha(TCodigoDaFalha::AssinaturaSemVersao));
    }
    // A result of 0 also fails, so a build signed with the running version is refused.
    if (CompararVersoes(ExtrairVersaoDaTag(*tag), versaoAtual) <= 0) {
        throw TErroDoNucleo(TCodigoDaFalha::AssinaturaRecusadaPor, {},
                            Falha(TCodigoDaFalha::AssinaturaDeVersaoNaoMaisNova));
    }
}

TConferenciaDaBuildNova ConferenciaDaTroca(TChavesPublicas chaves, std::string versaoAtual) {
    // With no keys pinned, the empty result leaves the swap with no signature check.
    if (chaves.empty()) {
        return {};
    }
    return [chaves = std::move(chaves),
            versaoAtual = std::move(versaoAtual)](const std::filesystem::path& nova) {
        try {
            ConferirBuildNova(nova, chaves, versaoAtual);
            return true;
        } catch (const std::exception&) {
            // Any std::exception, including a missing signature file, becomes false.
            return false;
        }
    };
}
