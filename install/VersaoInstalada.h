#pragma once

#include "catalog/TAppMode.h"

#include <filesystem>
#include <optional>
#include <string>

// The file version of the mode's executable in pasta ("2.0.3.0"); none in a mode without one,
// when it is not there or carries no version resource.
std::optional<std::string> VersaoInstalada(const std::filesystem::path& pasta, TAppMode modo);
