#pragma once

#include <filesystem>
#include <system_error>

// Waits until the file's contents are on the disk, not only in the system's cache, so a
// rename that follows never puts a half-written file in place after a power cut.
std::error_code GravarNoDisco(const std::filesystem::path& arquivo);
