#pragma once

#include "install/TEventosDeArquivo.h"

#include <filesystem>
#include <string>
#include <vector>

class TEventosDosArquivos : public TEventosDeArquivo {
public:
    // After ArquivoIniciado: the file in the folder already is the published one, and is not
    // downloaded again. Front ends that show no status may ignore it.
    virtual void JaAtualizado(const std::string& nome) { (void)nome; }
    // Every file saved, in the order asked for.
    virtual void Concluido(const std::vector<std::filesystem::path>& gravados) = 0;
};
