#pragma once

#include "install/TEventosDeArquivo.h"
#include "install/TPacoteInstalado.h"
#include "net/TEventosDoTrabalho.h"

#include <optional>

// Where the package job stopped; the front ends word its failure and the window its button
// after it.
enum class TEtapaDoPacote {
    Download,
    Pasta,  // the installation folder could not be created
    Instalacao,
};

struct TResultadoDoPacote : TResultadoDoTrabalho {
    std::optional<TPacoteInstalado> Instalado;        // when it did not fail
    TEtapaDoPacote Etapa = TEtapaDoPacote::Download;  // where it failed
};

class TEventosDoPacote : public TEventosDeArquivo {
public:
    using TResultado = TResultadoDoPacote;

    virtual void Terminou(const TResultadoDoPacote& resultado) = 0;
};
