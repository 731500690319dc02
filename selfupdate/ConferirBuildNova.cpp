#include "selfupdate/ConferirBuildNova.h"

#include "install/ConferirAssinatura.h"
#include "net/TextosDoNucleo.h"
#include "platform/LerArquivoComum.h"
#include "platform/TArquivoProprio.h"

#include <stdexcept>
#include <utility>

void ConferirBuildNova(const std::filesystem::path& build, const TChavesPublicas& chaves) {
    const auto minisig =
        LerArquivoComum(CaminhoDaAssinaturaDaBuildNova(build), kTamanhoMaximoDaAssinatura);
    if (!minisig) {
        throw std::runtime_error(kAssinaturaNaoPublicada);
    }
    const auto arquivo = TArquivoProprio::AbrirParaLer(build);
    VerificarAssinatura(ArquivoAssinadoDe(*arquivo), *minisig, chaves);
}

TConferenciaDaBuildNova ConferenciaDaTroca(TChavesPublicas chaves) {
    if (chaves.empty()) {
        return {};
    }
    return [chaves = std::move(chaves)](const std::filesystem::path& nova) {
        try {
            ConferirBuildNova(nova, chaves);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
}
