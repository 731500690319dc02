#pragma once

#include "assinatura/TChavePublica.h"

#include <filesystem>
#include <string>
#include <string_view>

// Checks arquivo against the text of its minisign signature file: the signature's key id names
// one of chaves, and both the file's signature (pre-hashed "ED", or the legacy "Ed" over the
// whole file) and the trusted comment's signature verify with that key. Returns the trusted
// comment. Throws std::runtime_error otherwise.
std::string VerificarAssinatura(const std::filesystem::path& arquivo, std::string_view minisig,
                                const TChavesPublicas& chaves);

// Whether the trusted comment carries "tag:<tag>" as one of its blank-separated words, as a
// publisher writes it with minisign -t; a signature made for another release must not pass.
bool ComentarioNomeiaTag(std::string_view comentario, std::string_view tag);
