#pragma once

#include "net/TFalha.h"
#include "net/THttpConfig.h"
#include "platform/TConfiguracao.h"

#include <optional>
#include <string>

// The client of the listing and the transfers: the configured time-outs, the system's proxy
// choice, the manager's User-Agent, and the token for apiUrl's host only and only when apiUrl
// is https (over http anyone on the way would read it).
THttpConfig ConfigHttpDaApi(const TConfiguracao& config, const std::string& apiUrl);

// The self-update's client fetches only the new build and goes bare: the time-outs and the
// proxy choice, no User-Agent, no token, no API.
THttpConfig ConfigHttpDaAtualizacao(const TConfiguracao& config);

// What to tell once when a token is set but apiUrl is not https, so it was not sent (the code
// TokenNaoEnviado); none otherwise.
std::optional<TFalha> AvisoDoTokenNaoEnviado(const TConfiguracao& config,
                                             const std::string& apiUrl);
