#pragma once

#include <filesystem>

// Whether another program holds the file open so that it cannot be replaced now. On Windows
// an open for exclusive access tells; elsewhere a running program does not stop a rename.
bool ArquivoEmUso(const std::filesystem::path& arquivo);
