#include "install/ConferirAssinatura.h"

#include "assinatura/VerificarAssinatura.h"
#include "net/THttpClient.h"
#include "net/TextosDoNucleo.h"

#include <stdexcept>
#include <utility>

namespace {

// A minisign file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kTamanhoMaximoDaAssinatura = 64 * 1024;

}  // namespace

TConferencia ConferenciaDaAssinatura(THttpClient& client, std::string nome,
                                     std::string urlDaAssinatura, const TChavesPublicas& chaves,
                                     std::string tag) {
    if (chaves.empty()) {
        return {};
    }
    return [&client, nome = std::move(nome), url = std::move(urlDaAssinatura), &chaves,
            tag = std::move(tag)](const std::filesystem::path& arquivo) {
        // Every cause, a missing signature or one that fails to arrive included, refuses the
        // file the same way: it did not prove who made it.
        try {
            if (url.empty()) {
                throw std::runtime_error(kAssinaturaNaoPublicada);
            }
            const THttpResposta resposta = client.Get(url, kTamanhoMaximoDaAssinatura);
            if (resposta.StatusCode != 200) {
                throw std::runtime_error("HTTP " + std::to_string(resposta.StatusCode));
            }
            const std::string comentario = VerificarAssinatura(arquivo, resposta.Body, chaves);
            if (!tag.empty() && !ComentarioNomeiaTag(comentario, tag)) {
                throw std::runtime_error(kAssinaturaDeOutraVersao);
            }
        } catch (const std::exception&) {
            throw std::runtime_error(TextoDaAssinaturaRecusada(nome));
        }
    };
}
