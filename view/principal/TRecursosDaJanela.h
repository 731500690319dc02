#pragma once

#include "platform/TConfiguracao.h"
#include "view/ponte/TPonteUi.h"
#include "view/ponte/TTrabalhadores.h"
#include "view/principal/TMensagens.h"

// What the window lends its parts: all of it outlives them. A worker gets a copy of Ponte and
// reaches its part only through steps handed over on it.
struct TRecursosDaJanela {
    const TConfiguracao& Config;
    TMensagens& Mensagens;
    TPonteUi Ponte;
    TTrabalhadores& Trabalhadores;
};
