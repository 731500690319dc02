#include "selfupdate/ConferirBuildNova.h"

#include "assinatura/VerificarAssinatura.h"
#include "net/TextosDoNucleo.h"
#include "platform/LerArquivoComum.h"

#include <stdexcept>
#include <utility>

void ConferirBuildNova(const std::filesystem::path& build, const std::filesystem::path& assinatura,
                       const TChavesPublicas& chaves, std::string_view tag) {
    const auto minisig = LerArquivoComum(assinatura, kTamanhoMaximoDaAssinatura);
    if (!minisig) {
        throw std::runtime_error(kAssinaturaNaoPublicada);
    }
    const std::string comentario = VerificarAssinatura(build, *minisig, chaves);
    if (!tag.empty() && !ComentarioNomeiaTag(comentario, tag)) {
        throw std::runtime_error(kAssinaturaDeOutraVersao);
    }
}

TConferenciaDaBuildNova ConferenciaDaTroca(TChavesPublicas chaves) {
    if (chaves.empty()) {
        return {};
    }
    return [chaves = std::move(chaves)](const std::filesystem::path& nova) {
        try {
            ConferirBuildNova(nova, CaminhoDaAssinaturaDaBuildNova(nova), chaves);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
}
