#pragma once

#include "assinatura/TChavePublica.h"
#include "install/TConteudoPublicado.h"

#include <string>

class THttpClient;

// With keys pinned, the check BaixarArquivo runs on a downloaded file, through the handle it
// will be used from, before it takes its place: its signature, fetched from urlDaAssinatura
// with client as bytes, must verify with one of chaves, and its trusted comment must name the
// release's tag and the file's nome (MotivoDoComentarioRecusado), so a signature made for
// another release, mode or file does not pass. Empty chaves: no check, and an empty function.
TConferencia ConferenciaDaAssinatura(THttpClient& client, std::string nome,
                                     std::string urlDaAssinatura, const TChavesPublicas& chaves,
                                     std::string tag);
