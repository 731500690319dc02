#pragma once

#include "install/TEventosDeArquivo.h"
#include "install/TPacoteInstalado.h"

#include <string>

// Where the package job stopped; the window words its button after it.
enum class TEtapaDoPacote {
    Download,
    Pasta,  // the installation folder could not be created
    Instalacao,
};

class TEventosDoPacote : public TEventosDeArquivo {
public:
    virtual void Instalado(const TPacoteInstalado& resultado) = 0;
    // Just before Falhou: the stage it failed in.
    virtual void FalhouNaEtapa(TEtapaDoPacote etapa) = 0;
};
