/*
 * Declares the package job's result and its events, which add only the final report to the
 * per-file events.
 */
#pragma once

#include "install/TEtapaDoPacote.h"
#include "install/TEventosDeArquivo.h"
#include "install/TPacoteInstalado.h"
#include "net/TEventosDoTrabalho.h"

#include <optional>

struct TResultadoDoPacote : TResultadoDoTrabalho {
    std::optional<TPacoteInstalado> Instalado;        // when it did not fail
    TEtapaDoPacote Etapa = TEtapaDoPacote::Download;  // where it failed
};

class TEventosDoPacote : public TEventosDeArquivo {
public:
    using TResultado = TResultadoDoPacote;

    virtual void Terminou(const TResultadoDoPacote& resultado) = 0;
};
