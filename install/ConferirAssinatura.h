#pragma once

#include "assinatura/TChavePublica.h"
#include "install/TConteudoPublicado.h"

#include <string>

class THttpClient;

// With keys pinned, the check BaixarArquivo runs on a downloaded file before it takes its
// place: its signature, fetched from urlDaAssinatura with client, must verify with one of
// chaves and, when tag is given, its trusted comment must name tag. Empty chaves: no check,
// and an empty function.
TConferencia ConferenciaDaAssinatura(THttpClient& client, std::string nome,
                                     std::string urlDaAssinatura, const TChavesPublicas& chaves,
                                     std::string tag = {});
