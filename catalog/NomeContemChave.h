#pragma once

#include <string_view>

// Whether a release file's name (UTF-8) contains a panel's key, ignoring letter case in the
// Latin letters (ASCII, Latin-1, Latin Extended-A: "MÓDULO-AÇÃO" contains "Módulo-Ação"). How
// the file panels and `korvane-cli download --match` pick files.
bool NomeContemChave(std::string_view nome, std::string_view chave);
