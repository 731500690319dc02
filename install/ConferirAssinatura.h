#pragma once

#include "assinatura/TChavePublica.h"
#include "assinatura/VerificarAssinatura.h"
#include "catalog/TAssetInfo.h"
#include "install/TConteudoPublicado.h"

#include <cstddef>
#include <string>
#include <string_view>

class THttpClient;
class TArquivoProprio;

// A minisign file is a few hundred bytes; anything far larger is not one.
inline constexpr std::size_t kTamanhoMaximoDaAssinatura = 64 * 1024;

// arquivo's bytes as VerificarAssinatura reads them: through its handle, never by its name.
TArquivoAssinado ArquivoAssinadoDe(const TArquivoProprio& arquivo);

// The minisign file of nome, fetched from urlDaAssinatura with client as bytes (the trusted
// comment is signed as it was written, in any encoding). Throws TErroDoNucleo with the
// refusal of nome's signature when it is not published or does not arrive.
std::string BaixarAssinatura(THttpClient& client, std::string_view nome,
                             const std::string& urlDaAssinatura);

// Checks arquivo, read through its handle, against minisig: it must verify with one of chaves,
// and its trusted comment must name the release's tag and the file's nome
// (MotivoDoComentarioRecusado), so a signature made for another release, mode or file does not
// pass. Throws TErroDoNucleo with the refusal of nome's signature otherwise.
void ConferirAssinaturaDoArquivo(const TArquivoProprio& arquivo, std::string_view minisig,
                                 const TChavesPublicas& chaves, std::string_view tag,
                                 std::string_view nome);

// What the release list publishes about arquivo, for BaixarArquivo: its digest and size and,
// with keys pinned, the check run on the downloaded file through the handle it will be used
// from, before it takes its place: the signature fetched from its UrlDaAssinatura
// (BaixarAssinatura) and checked by ConferirAssinaturaDoArquivo for its tag and name, then
// kept as AssinaturaConferida; ConferirCom makes the same check with a signature at hand (the
// one a shop cache keeps beside the file). Empty chaves: no check.
TConteudoPublicado ConteudoPublicadoDe(THttpClient& client, const TAssetInfo& arquivo,
                                       const TChavesPublicas& chaves);
