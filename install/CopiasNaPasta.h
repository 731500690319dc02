#pragma once

#include "install/TCopiaDeSeguranca.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCopiaEncontrada {
    std::string Nome;  // "Tervalo_20261216_093015.exe"
    std::string Data;  // from the name, local time: "2026-12-16 09:30:15"
    std::uintmax_t Tamanho = 0;
};

// The date in a backup name of this executable ("2026-12-16 09:30:15"); none when nome is
// not one (another prefix, a bad stamp, a path).
std::optional<std::string> DataDaCopia(std::string_view nome,
                                       const TExecutavelPrincipal& executavel);

// The executable's backups in pasta, oldest first.
std::vector<TCopiaEncontrada> ListarCopiasDeSeguranca(const std::filesystem::path& pasta,
                                                      const TExecutavelPrincipal& executavel);

struct TCopiaRestaurada {
    std::string Restaurada;  // the backup put back, which stays where it was
    // What the executable it replaced became; none when there was no executable.
    std::optional<std::filesystem::path> NovaCopia;
};

// Puts the newest backup of the mode's executable (or the one named) back in place, the
// current executable becoming a backup stamped with quando (when that name is taken, with the
// next second's, waited for); all or nothing, as an
// installation: a failed copy puts the current executable back. Throws TErroDoNucleo.
TCopiaRestaurada RestaurarCopiaDeSeguranca(const std::filesystem::path& pasta, TAppMode modo,
                                           const std::optional<std::string>& nome,
                                           std::chrono::system_clock::time_point quando);
