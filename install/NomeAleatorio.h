#pragma once

#include <string>

// 16 random hex digits, for names nobody else picks in the same folder.
std::string SufixoAleatorio();
