#include "install/ConferirAssinatura.h"

#include "net/THttpClient.h"
#include "net/TextosDoNucleo.h"
#include "platform/TArquivoProprio.h"

#include <stdexcept>
#include <utility>

TArquivoAssinado ArquivoAssinadoDe(const TArquivoProprio& arquivo) {
    return {arquivo.Tamanho(),
            [&arquivo](std::uint64_t deslocamento, unsigned char* destino, std::size_t tamanho) {
                return arquivo.LerEm(deslocamento, destino, tamanho);
            }};
}

// Every cause, a missing signature or one that fails to arrive included, refuses the file the
// same way: it did not prove who made it.
std::string BaixarAssinatura(THttpClient& client, std::string_view nome,
                             const std::string& urlDaAssinatura) {
    try {
        if (urlDaAssinatura.empty()) {
            throw std::runtime_error(kAssinaturaNaoPublicada);
        }
        THttpResposta resposta = client.GetBytes(urlDaAssinatura, kTamanhoMaximoDaAssinatura);
        if (resposta.StatusCode != 200) {
            throw std::runtime_error("HTTP " + std::to_string(resposta.StatusCode));
        }
        return std::move(resposta.Body);
    } catch (const std::exception&) {
        throw std::runtime_error(TextoDaAssinaturaRecusada(nome));
    }
}

void ConferirAssinaturaDoArquivo(const TArquivoProprio& arquivo, std::string_view minisig,
                                 const TChavesPublicas& chaves, std::string_view tag,
                                 std::string_view nome) {
    std::string comentario;
    try {
        comentario = VerificarAssinatura(ArquivoAssinadoDe(arquivo), minisig, chaves);
    } catch (const std::exception&) {
        throw std::runtime_error(TextoDaAssinaturaRecusada(nome));
    }
    if (const auto motivo = MotivoDoComentarioRecusado(comentario, tag, nome)) {
        throw std::runtime_error(TextoDaAssinaturaRecusada(nome, *motivo));
    }
}

TConferencia ConferenciaDaAssinatura(THttpClient& client, std::string nome,
                                     std::string urlDaAssinatura, const TChavesPublicas& chaves,
                                     std::string tag) {
    if (chaves.empty()) {
        return {};
    }
    return [&client, nome = std::move(nome), url = std::move(urlDaAssinatura), &chaves,
            tag = std::move(tag)](const TArquivoProprio& arquivo) {
        ConferirAssinaturaDoArquivo(arquivo, BaixarAssinatura(client, nome, url), chaves, tag,
                                    nome);
    };
}
