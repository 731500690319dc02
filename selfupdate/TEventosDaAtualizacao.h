#pragma once

#include "install/TEventosDeArquivo.h"
#include "net/TEventosDoTrabalho.h"

#include <filesystem>

// Falha: nothing was applied; never set once the job was cancelled.
struct TResultadoDaAtualizacao : TResultadoDoTrabalho {
    // The new build, saved and verified; the front end applies it with AplicarAtualizacao and
    // ends. Empty when the job failed or was cancelled.
    std::filesystem::path NovoExecutavel;
    bool Cancelado = false;
};

// The self-update's reports: the new build's file as any download's, then its end.
class TEventosDaAtualizacao : public TEventosDeArquivo {
public:
    using TResultado = TResultadoDaAtualizacao;

    virtual void Terminou(const TResultadoDaAtualizacao& resultado) = 0;
};
