#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

// Waits until the file's contents are on the disk, not only in the system's cache, so a
// rename that follows never puts a half-written file in place after a power cut.
std::error_code GravarNoDisco(const std::filesystem::path& arquivo);

// Starts the disk writing bytes [inicio, fim) of a file still being written, so that the sync
// at its end has little left to wait for. Only a head start: where the system offers no such
// call, or it fails, nothing happens.
void ComecarAGravarNoDisco(const std::filesystem::path& arquivo, std::int64_t inicio,
                           std::int64_t fim);
