#pragma once

#include "install/TEventosDeArquivo.h"

#include <filesystem>
#include <vector>

class TEventosDosArquivos : public TEventosDeArquivo {
public:
    // Every file saved, in the order asked for.
    virtual void Concluido(const std::vector<std::filesystem::path>& gravados) = 0;
};
