#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// What a folder several computers write into needs from each system.

// Gives origem the name destino only if nothing is there yet, in one step (on a network share
// too), so two writers of the same name never replace each other's file. An existing destino
// is std::errc::file_exists.
std::error_code MoverSemSobrescrever(const std::filesystem::path& origem,
                                     const std::filesystem::path& destino);

// Sets the modification time of the entry at caminho to now; a link there is touched itself,
// never its target.
std::error_code MarcarComoUsado(const std::filesystem::path& caminho);

// This computer's name as the network knows it; "?" when the system does not say.
std::string NomeDoComputador();
