#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Lower-case hex SHA-256 of the file's bytes.
std::string Sha256DoArquivo(const std::filesystem::path& arquivo);

// When digest is "sha256:" and 64 hex digits (either case), throws "Arquivo corrompido: o
// SHA-256 não confere." unless the file matches. Any other digest, empty included, is not
// checked: the release list publishes no other kind we could verify.
void VerificarDigest(const std::filesystem::path& arquivo, std::string_view digest);
