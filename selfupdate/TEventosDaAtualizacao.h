#pragma once

#include "install/TEventosDeArquivo.h"

#include <filesystem>

// The self-update's reports: the new build's file as any download's, then its end. Falhou:
// nothing was applied, and the bare cause, no prefix; never raised for a cancelled job.
class TEventosDaAtualizacao : public TEventosDeArquivo {
public:
    // The new build is saved and verified at novoExecutavel; the front end applies it with
    // AplicarAtualizacao and ends.
    virtual void BuildPronta(const std::filesystem::path& novoExecutavel) = 0;
};
