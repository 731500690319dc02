#pragma once

#include "net/TCancelamento.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Owns the window's worker threads, one job each, with a cancel token each. On close,
// Encerrar cancels every job, so blocked transfers fail fast, then waits a bounded time.
class TTrabalhadores {
public:
    TTrabalhadores();
    ~TTrabalhadores();
    TTrabalhadores(const TTrabalhadores&) = delete;
    TTrabalhadores& operator=(const TTrabalhadores&) = delete;

    // The job must keep alive what it uses (shared_ptr captures): after Encerrar's time limit
    // it is let go and may outlive its owner. A job started after Encerrar is cancelled.
    void Iniciar(std::function<void(const TCancelamento&)> trabalho);

    // Cancels every job and waits up to limite for them to end; joins those that ended and
    // lets the others go.
    void Encerrar(std::chrono::milliseconds limite);

private:
    struct TEstado;
    struct TTrabalho {
        std::thread Fio;
        std::shared_ptr<bool> Terminou;  // guarded by TEstado::Mutex
        TCancelamento Cancelamento;
    };

    void Recolher(bool soltarOsDemais);

    std::shared_ptr<TEstado> FEstado;
    std::vector<TTrabalho> FTrabalhos;
    bool FEncerrado = false;
};
