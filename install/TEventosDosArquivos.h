#pragma once

#include "install/TEventosDeArquivo.h"
#include "net/TEventosDoTrabalho.h"

#include <filesystem>
#include <string>
#include <vector>

struct TResultadoDosArquivos : TResultadoDoTrabalho {
    // Every file saved, in the order asked for: downloaded or found up to date; after a
    // failure, those before it.
    std::vector<std::filesystem::path> Gravados;
    // Those of Gravados that were already the published ones and were not downloaded again.
    std::vector<std::filesystem::path> JaAtualizados;
};

class TEventosDosArquivos : public TEventosDeArquivo {
public:
    using TResultado = TResultadoDosArquivos;

    // After ArquivoIniciado: the file in the folder already is the published one, and is not
    // downloaded again. Front ends that show no status may ignore it.
    virtual void JaAtualizado(const std::string& nome) { (void)nome; }
    virtual void Terminou(const TResultadoDosArquivos& resultado) = 0;
};
