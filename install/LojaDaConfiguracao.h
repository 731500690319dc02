#pragma once

#include "install/TLojaDoDownload.h"

struct TConfiguracao;

// The shop cache as the settings name it (KORVANE_CACHE_DA_LOJA), with this computer's name
// for its claims and the support log for its troubles, worded by redigir; an empty folder when
// none is set.
TLojaDoDownload LojaDaConfiguracao(const TConfiguracao& config, TRedacaoDaFalha redigir);
