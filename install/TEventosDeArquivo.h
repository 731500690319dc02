#pragma once

#include "net/TEventosDoTrabalho.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What every transfer job reports about its files; each job adds its own end.
class TEventosDeArquivo : public TEventosDoTrabalho {
public:
    // Before the file's request. False when the front end has gone: the job stops quietly,
    // with no Terminou.
    virtual bool ArquivoIniciado(const std::string& nome, std::size_t numero,
                                 std::size_t total) = 0;
    // The file's bytes as they arrive; contentLength is -1 when unknown.
    virtual void Progresso(std::int64_t contentLength, std::int64_t readCount) = 0;
    // The file's connection dropped; the job waits, then goes on from the bytes it has.
    // tentativa counts from 1 to maximo the retries since bytes last came; recebidos is what
    // the file holds so far. Front ends that show no status may ignore it.
    virtual void Retomando(int tentativa, int maximo, std::int64_t recebidos) {
        (void)tentativa;
        (void)maximo;
        (void)recebidos;
    }
    // Another computer of the shop is downloading arquivo into the shared cache; the job
    // waits for it rather than download it again. Front ends that show no status may ignore it.
    virtual void AguardandoNaLoja(const std::string& arquivo, const std::string& computador) {
        (void)arquivo;
        (void)computador;
    }
};
