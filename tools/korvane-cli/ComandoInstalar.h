#pragma once

#include <string>
#include <vector>

// korvane-cli install: the package of the newest release of a mode (or of --tag), downloaded
// and installed as the window does; returns the exit code.
int ComandoInstalar(const std::vector<std::string>& argumentos);
