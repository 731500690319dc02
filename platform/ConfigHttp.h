#pragma once

#include "net/THttpConfig.h"
#include "platform/TConfiguracao.h"

#include <string>

// Whom a client of the manager serves. The API's (the listing and the transfers) carry the
// manager's User-Agent and the token; the self-update's fetches only the new build and goes
// bare: no User-Agent, no token, no API.
enum class TClienteHttp { DaApi, DaAtualizacao };

// Every client of the manager: the configured time-outs and the system's proxy choice; for the
// API's, its User-Agent and the token for apiUrl's host only and only when apiUrl is https
// (over http anyone on the way would read it).
THttpConfig ConfigHttpDoGerenciador(const TConfiguracao& config, const std::string& apiUrl,
                                    TClienteHttp cliente = TClienteHttp::DaApi);

// The line to show once when a token is set but apiUrl is not https, so it was not sent;
// empty otherwise.
std::string AvisoDoTokenNaoEnviado(const TConfiguracao& config, const std::string& apiUrl);
