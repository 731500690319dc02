#include "selfupdate/ConferirBuildNova.h"

#include "assinatura/VerificarAssinatura.h"
#include "catalog/RegrasDeVersao.h"
#include "install/ConferirAssinatura.h"
#include "net/TextosDoNucleo.h"
#include "platform/LerArquivoComum.h"
#include "platform/TArquivoProprio.h"

#include <stdexcept>
#include <utility>

void ConferirBuildNova(const std::filesystem::path& build, const TChavesPublicas& chaves,
                       std::string_view versaoAtual) {
    const auto minisig =
        LerArquivoComum(CaminhoDaAssinaturaDaBuildNova(build), kTamanhoMaximoDaAssinatura);
    if (!minisig) {
        throw std::runtime_error(kAssinaturaNaoPublicada);
    }
    const auto arquivo = TArquivoProprio::AbrirParaLer(build);
    const std::string comentario =
        VerificarAssinatura(ArquivoAssinadoDe(*arquivo), *minisig, chaves);
    // Our own older build, planted with its own signature, passes the key: the signed version
    // must also move forward.
    const auto tag = TagDoComentario(comentario);
    if (!tag || !EhBuildDoGerenciador(*tag)) {
        throw std::runtime_error(TextoDaAssinaturaRecusadaPor(kAssinaturaSemVersao));
    }
    if (CompararVersoes(ExtrairVersaoDaTag(*tag), versaoAtual) <= 0) {
        throw std::runtime_error(TextoDaAssinaturaRecusadaPor(kAssinaturaDeVersaoNaoMaisNova));
    }
}

TConferenciaDaBuildNova ConferenciaDaTroca(TChavesPublicas chaves, std::string versaoAtual) {
    if (chaves.empty()) {
        return {};
    }
    return [chaves = std::move(chaves),
            versaoAtual = std::move(versaoAtual)](const std::filesystem::path& nova) {
        try {
            ConferirBuildNova(nova, chaves, versaoAtual);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
}
