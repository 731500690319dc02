#pragma once

#include <filesystem>

// Full path of the running executable. Throws std::runtime_error when the system cannot
// tell.
std::filesystem::path CaminhoDoExecutavel();
