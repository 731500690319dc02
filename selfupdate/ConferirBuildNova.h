#pragma once

#include "assinatura/TChavePublica.h"
#include "platform/TrocaDoExecutavel.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

// A minisign file is a few hundred bytes; anything far larger is not one.
inline constexpr std::size_t kTamanhoMaximoDaAssinatura = 64 * 1024;

// Checks build against the minisign signature kept in the file assinatura (beside the new
// build from its download to the swap): it must verify with one of chaves and, when tag is
// given, its trusted comment must name tag. Throws std::runtime_error with the cause.
void ConferirBuildNova(const std::filesystem::path& build, const std::filesystem::path& assinatura,
                       const TChavesPublicas& chaves, std::string_view tag = {});

// How the swap checks the new build before it runs it: with keys pinned, against the
// signature kept beside it (CaminhoDaAssinaturaDaBuildNova); empty with none.
TConferenciaDaBuildNova ConferenciaDaTroca(TChavesPublicas chaves);
