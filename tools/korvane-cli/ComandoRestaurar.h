/*
 * Declares the restore command's entry point, which returns the exit code.
 */
#pragma once

#include <string>
#include <vector>

int ComandoRestaurar(const std::vector<std::string>& argumentos);
