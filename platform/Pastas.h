#pragma once

#include "platform/TConfiguracao.h"

#include <filesystem>

// TEMP when set, otherwise the system's temporary folder (never the root of a drive).
std::filesystem::path PastaTemporaria(const TConfiguracao& config);

// KORVANE_PASTA when set; else C:\Tervalo on Windows, a Tervalo folder in the user's home
// elsewhere.
std::filesystem::path PastaPadraoDeInstalacao(const TConfiguracao& config);
