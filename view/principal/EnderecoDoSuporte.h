#pragma once

#include "platform/TConfiguracao.h"

#include <string>

// The messaging service's click-to-chat address for the support number.
std::string EnderecoDoSuporte(const TConfiguracao& config);
