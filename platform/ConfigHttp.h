#pragma once

#include "net/THttpConfig.h"
#include "platform/TConfiguracao.h"

#include <string>

// Every client of the manager: its User-Agent and time-outs, the API token for apiUrl's host
// only and only when apiUrl is https (over http anyone on the way would read it), and the
// system's proxy choice.
THttpConfig ConfigHttpDoGerenciador(const TConfiguracao& config, const std::string& apiUrl);

// The line to show once when a token is set but apiUrl is not https, so it was not sent;
// empty otherwise.
std::string AvisoDoTokenNaoEnviado(const TConfiguracao& config, const std::string& apiUrl);
