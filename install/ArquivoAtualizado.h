#pragma once

#include "install/TConteudoPublicado.h"

#include <filesystem>

// Whether destino, a regular file, already holds what is published: its SHA-256 is the
// published one and publicado.Conferir (the signature), when set, accepts it. With neither a
// SHA-256 nor a check nothing tells, and it is false: the file is downloaded.
bool ArquivoJaAtualizado(const std::filesystem::path& destino, const TConteudoPublicado& publicado);
