#pragma once

#include "install/TEventosDeArquivo.h"
#include "install/TLojaDoDownload.h"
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

// A job's use of the shop cache: its front end hears the waits as events.
inline TLojaDoDownload LojaDoTrabalho(TLojaDoDownload loja, TEventosDeArquivo& eventos) {
    loja.AoAguardar = [&eventos](const std::string& arquivo, const std::string& computador) {
        eventos.AguardandoNaLoja(arquivo, computador);
    };
    return loja;
}
