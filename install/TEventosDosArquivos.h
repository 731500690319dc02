#pragma once

#include "install/TEventosDeArquivo.h"

#include <filesystem>
#include <string>
#include <vector>

class TEventosDosArquivos : public TEventosDeArquivo {
public:
    // Every file saved, in the order asked for.
    virtual void Concluido(const std::vector<std::filesystem::path>& gravados) = 0;
    // mensagem is the whole text the user reads, its Portuguese prefix included.
    virtual void Falhou(const std::string& mensagem) = 0;
};
