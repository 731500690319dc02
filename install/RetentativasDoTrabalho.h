#pragma once

#include "install/TEventosDeArquivo.h"
#include "install/TRetentativas.h"

// A job's retries: its front end hears each one as an event.
inline TRetentativas RetentativasDoTrabalho(TEventosDeArquivo& eventos,
                                            std::chrono::milliseconds segundo) {
    TRetentativas retentativas;
    retentativas.Segundo = segundo;
    retentativas.AoRetomar = [&eventos](int tentativa, int maximo, std::int64_t recebidos) {
        eventos.Retomando(tentativa, maximo, recebidos);
    };
    return retentativas;
}
