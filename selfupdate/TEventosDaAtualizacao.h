#pragma once

#include <filesystem>

// The self-update reports no failure: it ends quietly, and the program keeps running.
class TEventosDaAtualizacao {
public:
    virtual ~TEventosDaAtualizacao() = default;

    // The new build is saved and verified at novoExecutavel; the front end applies it with
    // AplicarAtualizacao and ends.
    virtual void BuildPronta(const std::filesystem::path& novoExecutavel) = 0;
};
