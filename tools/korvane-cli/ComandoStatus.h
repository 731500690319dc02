/*
 * Declares the status command's entry point, which returns the exit code.
 */
#pragma once

#include <string>
#include <vector>

int ComandoStatus(const std::vector<std::string>& argumentos);
