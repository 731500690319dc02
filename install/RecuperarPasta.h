#pragma once

#include "install/DiarioDaInstalacao.h"

#include <filesystem>
#include <optional>

// What the window and the CLI run before anything else in an installation folder, so a shop
// left without its executable by a power cut gets it back at the next start, not only at the
// next installation. Only when a staging folder of ours is there: takes the folder's lock and
// finishes or undoes what it holds (RecuperarInstalacoesInterrompidas). What it put right, for
// the one line the front ends show; none when there was nothing to do, or another process holds the
// folder (the staging is then its own). Throws as RecuperarInstalacoesInterrompidas and TravarPasta
// do.
std::optional<TInstalacoesRecuperadas> RecuperarPastaDeInstalacao(
    const std::filesystem::path& pasta);
