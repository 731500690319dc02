#pragma once

#include <filesystem>
#include <system_error>

// Paths as the system itself resolves them. On Windows through its own calls: MinGW's
// std::filesystem::absolute and canonical take a UNC name (\\servidor\korvane) for a folder of
// the current drive.

// caminho made absolute, its links left as they are.
std::filesystem::path CaminhoCompleto(const std::filesystem::path& caminho, std::error_code& erro);

// The existing caminho absolute, with its links resolved.
std::filesystem::path CaminhoCanonico(const std::filesystem::path& caminho, std::error_code& erro);
