#pragma once

#include <filesystem>
#include <system_error>

// caminho made absolute as the system itself resolves it. On Windows through
// GetFullPathNameW: MinGW's std::filesystem::absolute takes a UNC name (\\servidor\korvane) for
// a folder of the current drive.
std::filesystem::path CaminhoCompleto(const std::filesystem::path& caminho, std::error_code& erro);
