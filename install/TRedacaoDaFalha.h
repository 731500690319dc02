#pragma once

#include "net/TFalha.h"

#include <string>

// How the front end words a failure (the sentence the user reads), for the lines the core writes to
// the support log itself.
using TRedacaoDaFalha = std::string (*)(const TFalha& falha);
