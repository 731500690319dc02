#pragma once

#include "platform/CaminhoUtf8.h"

#include <filesystem>
#include <string_view>

// pasta / nome after ValidarNomeDeArquivo, for names taken from the release list.
std::filesystem::path CaminhoNaPasta(const std::filesystem::path& pasta, std::string_view nome);
