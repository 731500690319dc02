#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The bytes of a small file beside the program that someone else may have planted: read only
// when the name is a regular file itself (never a link, junction, folder or FIFO followed or
// waited on) of at most limite bytes; nullopt otherwise.
std::optional<std::string> LerArquivoComum(const std::filesystem::path& arquivo,
                                           std::size_t limite);
