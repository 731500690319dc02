#pragma once

#include <filesystem>
#include <string_view>

// Appends linha to arquivo, created when missing, in one write at the file's end, so two
// writers never interleave and a crash loses at most this line. False when it failed.
bool AnexarLinha(const std::filesystem::path& arquivo, std::string_view linha);
