#pragma once

#include "net/THttpConfig.h"
#include "platform/TConfiguracao.h"

#include <string>

// Every client of the manager: its User-Agent and time-outs, the API token for apiUrl's host
// only, and the system's proxy choice.
THttpConfig ConfigHttpDoGerenciador(const TConfiguracao& config, const std::string& apiUrl);
