#pragma once

#include <string>
#include <vector>

// korvane-cli get URL FILE: one download; returns the exit code.
int ComandoBaixar(const std::vector<std::string>& argumentos);
