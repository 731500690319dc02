#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names and messages are UTF-8; a plain std::string path would be read in the ANSI code page
// on Windows.
std::filesystem::path CaminhoDeUtf8(std::string_view texto);
std::string Utf8DeCaminho(const std::filesystem::path& caminho);

// pasta / nome after ValidarNomeDeArquivo, for names taken from the release list.
std::filesystem::path CaminhoNaPasta(const std::filesystem::path& pasta, std::string_view nome);
