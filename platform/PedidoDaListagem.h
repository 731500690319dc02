#pragma once

#include "catalog/TPedidoDaListagem.h"
#include "platform/SistemaAlvo.h"
#include "platform/TConfiguracao.h"

#include <string>

// The listing of the releases of config's repository at apiUrl, for a manager of versaoAtual
// running on alvo, on a client of the API's (ConfigHttpDaApi): what every front end
// asks for.
TPedidoDaListagem PedidoDaListagem(const TConfiguracao& config, const std::string& apiUrl,
                                   std::string versaoAtual, TSistemaAlvo alvo);

// The same for the running program: its version and system.
TPedidoDaListagem PedidoDaListagem(const TConfiguracao& config, const std::string& apiUrl);
