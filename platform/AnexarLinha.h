#pragma once

#include <filesystem>
#include <string_view>

// Appends linha to arquivo, created when missing, in one write at the file's end, so two
// writers never interleave and a crash loses at most this line. Only a regular file is
// written: a symbolic link, junction, FIFO, device or folder at the name is neither followed
// nor waited on. False when it failed.
bool AnexarLinha(const std::filesystem::path& arquivo, std::string_view linha);
