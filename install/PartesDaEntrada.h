#pragma once

#include <string>
#include <string_view>
#include <vector>

// The folder steps of a path stored in an archive, split on both separators, with empty and
// "." steps dropped. Throws, naming the path, when it is absolute, has a drive or any ':', or
// climbs with "..": such a path would lead outside the folder it is extracted into.
std::vector<std::string> PartesDaEntrada(std::string_view caminho);
