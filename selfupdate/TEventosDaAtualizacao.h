#pragma once

#include <filesystem>
#include <string>

class TEventosDaAtualizacao {
public:
    virtual ~TEventosDaAtualizacao() = default;

    // The new build is saved and verified at novoExecutavel; the front end applies it with
    // AplicarAtualizacao and ends.
    virtual void BuildPronta(const std::filesystem::path& novoExecutavel) = 0;

    // Nothing was applied; mensagem says why. Not raised for a cancelled job.
    virtual void AtualizacaoFalhou(const std::string& mensagem) = 0;
};
