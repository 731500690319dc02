#pragma once

#include <filesystem>

// Throws "Arquivo ZIP inválido." unless pacote is a readable ZIP, or an error naming the
// entry when one would lead outside the folder it is extracted into (by its path or, for a
// symbolic link, by its target). Reads the headers only.
void ValidarPacoteZip(const std::filesystem::path& pacote);

// Validates first, so a refused archive writes nothing; then writes every entry under pasta,
// which must exist, keeping sub-folders and overwriting files. Errors carry libarchive's
// message.
void ExtrairZip(const std::filesystem::path& pacote, const std::filesystem::path& pasta);
