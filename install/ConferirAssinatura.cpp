/*
 * Turns a published file's digest, size and pinned keys into the checks a download runs. With
 * keys, ConteudoPublicadoDe adds three lambdas sharing one slot: Conferir fetches the signature
 * with BaixarAssinatura and verifies it, ConferirCom verifies one already at hand, and
 * AssinaturaConferida returns whichever last passed, so a caller can keep it. Refusals surface as
 * AssinaturaRecusada naming the file.
 */
#include "install/ConferirAssinatura.h"

#include "net/TErroDoNucleo.h"
#include "net/THttpClient.h"
#include "platform/TArquivoProprio.h"

#include <memory>
#include <optional>
#include <utility>

TArquivoAssinado ArquivoAssinadoDe(const TArquivoProprio& arquivo) {
    // The lambda holds arquivo by reference, so the returned value must not outlive arquivo.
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
        // Thrown inside the try so an unpublished signature reaches the same catch and the same
        // refusal.
        if (urlDaAssinatura.empty()) {
            throw TErroDoNucleo(TCodigoDaFalha::AssinaturaNaoPublicada);
        }
        THttpResposta resposta = client.GetBytes(urlDaAssinatura, kTamanhoMaximoDaAssinatura);
        // Any status but 200, such as 404, is refused.
        if (resposta.StatusCode != 200) {
            throw TErroDoNucleo(TCodigoDaFalha::HttpStatus,
                                {static_cast<std::int64_t>(resposta.StatusCode)});
        }
        return std::move(resposta.Body);
    } catch (const std::exception&) {
        throw TErroDoNucleo(TCodigoDaFalha::AssinaturaRecusada, {std::string(nome)});
    }
}

void ConferirAssinaturaDoArquivo(const TArquivoProprio& arquivo, std::string_view minisig,
                                 const TChavesPublicas& chaves, std::string_view tag,
                                 std::string_view nome) {
    std::string comentario;
    try {
        comentario = VerificarAssinatura(ArquivoAssinadoDe(arquivo), minisig, chaves);
    } catch (const std::exception&) {
        throw TErroDoNucleo(TCodigoDaFalha::AssinaturaRecusada, {std::string(nome)});
    }
    // A signature from a pinned key still fails here when its trusted comment names another tag or
    // file.
    if (const auto motivo = MotivoDoComentarioRecusado(comentario, tag, nome)) {
        throw TErroDoNucleo(TCodigoDaFalha::AssinaturaRecusada, {std::string(nome)},
                            Falha(*motivo));
    }
}

TConteudoPublicado ConteudoPublicadoDe(THttpClient& client, const TAssetInfo& arquivo,
                                       const TChavesPublicas& chaves) {
    TConteudoPublicado publicado{arquivo.Digest, arquivo.Size};
    publicado.Nome = arquivo.Nome;
    // Without keys Conferir, ConferirCom and AssinaturaConferida stay empty, so callers must test
    // them before calling.
    if (chaves.empty()) {
        return publicado;
    }
    // Shared by the lambdas so a signature stored by either check is what AssinaturaConferida
    // reads, even from copies of publicado; it starts empty, giving nullopt until a check passes.
    auto conferida = std::make_shared<std::optional<std::string>>();
    // client and chaves are captured by reference and must outlive every use of these lambdas.
    publicado.Conferir = [&client, nome = arquivo.Nome, url = arquivo.UrlDaAssinatura, &chaves,
                          tag = arquivo.Tag, conferida](const TArquivoProprio& aberto) {
        std::string minisig = BaixarAssinatura(client, nome, url);
        ConferirAssinaturaDoArquivo(aberto, minisig, chaves, tag, nome);
        *conferida = std::move(minisig);
    };
    publicado.ConferirCom = [nome = arquivo.Nome, &chaves, tag = arquivo.Tag, conferida](
                                const TArquivoProprio& aberto, const std::string& minisig) {
        ConferirAssinaturaDoArquivo(aberto, minisig, chaves, tag, nome);
        *conferida = minisig;
    };
    publicado.AssinaturaConferida = [conferida] { return *conferida; };
    return publicado;
}
