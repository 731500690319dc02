#pragma once

#include <string>
#include <string_view>
#include <vector>

// The folder steps of a path stored in an archive, split on both separators, with empty and
// "." steps dropped. Throws, naming the path, when it is absolute, has a drive or any ':', or
// climbs with "..": such a path would lead outside the folder it is extracted into; or when a
// step is not a valid file name (see ValidarNomeDeArquivo), with Windows rules when asked.
std::vector<std::string> PartesDaEntrada(std::string_view caminho, bool regrasDoWindows);

// With the rules of the system the program runs on.
std::vector<std::string> PartesDaEntrada(std::string_view caminho);
