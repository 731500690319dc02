#pragma once

#include "assinatura/TChavePublica.h"
#include "platform/TrocaDoExecutavel.h"

#include <filesystem>

// Checks the new build against the minisign signature its download kept beside it
// (CaminhoDaAssinaturaDaBuildNova): it must verify with one of chaves. The swap knows neither
// the tag nor the published name, which the download checked. Throws std::runtime_error with
// the cause.
void ConferirBuildNova(const std::filesystem::path& build, const TChavesPublicas& chaves);

// How the swap checks the new build before it runs it: with keys pinned, ConferirBuildNova;
// empty with none.
TConferenciaDaBuildNova ConferenciaDaTroca(TChavesPublicas chaves);
