#pragma once

#include "install/TConteudoPublicado.h"

#include <filesystem>
#include <string>
#include <string_view>

class TArquivoProprio;

// Lower-case hex SHA-256 of the file's bytes, read through its handle.
std::string Sha256DoArquivo(const TArquivoProprio& arquivo);
// The same of the regular file at arquivo.
std::string Sha256DoArquivo(const std::filesystem::path& arquivo);

// True when digest is "sha256:" and 64 hex digits (either case).
bool TemSha256(std::string_view digest);

// With a SHA-256 digest, throws ArquivoCorrompido unless the file matches. Without one, a
// published size must equal the file's, else ArquivoIncompleto (a body cut short with no
// Content-Length looks complete to HTTP). Other kinds of digest are not checked: the release list
// publishes none we could verify.
void VerificarDigest(const TArquivoProprio& arquivo, const TConteudoPublicado& publicado);
