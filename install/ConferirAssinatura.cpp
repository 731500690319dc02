#include "install/ConferirAssinatura.h"

#include "assinatura/VerificarAssinatura.h"
#include "net/THttpClient.h"
#include "net/TextosDoNucleo.h"
#include "platform/TArquivoProprio.h"

#include <stdexcept>
#include <utility>

namespace {

// A minisign file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kTamanhoMaximoDaAssinatura = 64 * 1024;

TArquivoAssinado Assinado(const TArquivoProprio& arquivo) {
    return {arquivo.Tamanho(),
            [&arquivo](std::uint64_t deslocamento, unsigned char* destino, std::size_t tamanho) {
                return arquivo.LerEm(deslocamento, destino, tamanho);
            }};
}

}  // namespace

TConferencia ConferenciaDaAssinatura(THttpClient& client, std::string nome,
                                     std::string urlDaAssinatura, const TChavesPublicas& chaves,
                                     std::string tag) {
    if (chaves.empty()) {
        return {};
    }
    return [&client, nome = std::move(nome), url = std::move(urlDaAssinatura), &chaves,
            tag = std::move(tag)](const TArquivoProprio& arquivo) {
        std::string comentario;
        // Every cause, a missing signature or one that fails to arrive included, refuses the
        // file the same way: it did not prove who made it.
        try {
            if (url.empty()) {
                throw std::runtime_error(kAssinaturaNaoPublicada);
            }
            // As bytes: the trusted comment is signed as it was written, in any encoding.
            const THttpResposta resposta = client.GetBytes(url, kTamanhoMaximoDaAssinatura);
            if (resposta.StatusCode != 200) {
                throw std::runtime_error("HTTP " + std::to_string(resposta.StatusCode));
            }
            comentario = VerificarAssinatura(Assinado(arquivo), resposta.Body, chaves);
        } catch (const std::exception&) {
            throw std::runtime_error(TextoDaAssinaturaRecusada(nome));
        }
        if (const auto motivo = MotivoDoComentarioRecusado(comentario, tag, nome)) {
            throw std::runtime_error(TextoDaAssinaturaRecusada(nome, *motivo));
        }
    };
}
