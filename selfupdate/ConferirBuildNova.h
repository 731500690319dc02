#pragma once

#include "assinatura/TChavePublica.h"
#include "platform/TrocaDoExecutavel.h"

#include <filesystem>
#include <string>
#include <string_view>

// Checks the new build against the minisign signature its download kept beside it
// (CaminhoDaAssinaturaDaBuildNova): it must verify with one of chaves, and its trusted comment
// must name a manager tag ("tag:manager.<version>") newer than versaoAtual, the running
// build's. The published name, which the download checked, the swap does not know. Throws
// std::runtime_error with the cause.
void ConferirBuildNova(const std::filesystem::path& build, const TChavesPublicas& chaves,
                       std::string_view versaoAtual);

// How the swap checks the new build before it runs it: with keys pinned, ConferirBuildNova;
// empty with none.
TConferenciaDaBuildNova ConferenciaDaTroca(TChavesPublicas chaves, std::string versaoAtual);
