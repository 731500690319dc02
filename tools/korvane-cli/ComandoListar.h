#pragma once

#include <string>
#include <vector>

// korvane-cli list: prints the catalogue; returns the exit code.
int ComandoListar(const std::vector<std::string>& argumentos);
