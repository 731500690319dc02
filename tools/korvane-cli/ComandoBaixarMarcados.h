#pragma once

#include <string>
#include <vector>

// korvane-cli download: the files of a release whose names contain any --match key, saved in
// --folder as the window's ticked files are; returns the exit code.
int ComandoBaixarMarcados(const std::vector<std::string>& argumentos);
