#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class THttpClient;

// Owns the window's worker threads, one job each. On close, Encerrar cancels the registered
// HTTP clients so blocked transfers fail fast, then waits a bounded time.
class TTrabalhadores {
public:
    TTrabalhadores();
    ~TTrabalhadores();
    TTrabalhadores(const TTrabalhadores&) = delete;
    TTrabalhadores& operator=(const TTrabalhadores&) = delete;

    // The job must keep alive what it uses (shared_ptr captures): after Encerrar's time limit
    // it is let go and may outlive its owner.
    void Iniciar(std::function<void()> trabalho);

    // Any thread. A client registered after Encerrar is cancelled at once.
    void RegistrarCliente(const std::shared_ptr<THttpClient>& cliente);

    // Cancels every registered client and waits up to limite for the jobs to end; joins those
    // that ended and lets the others go.
    void Encerrar(std::chrono::milliseconds limite);

private:
    struct TEstado;
    struct TTrabalho {
        std::thread Fio;
        std::shared_ptr<bool> Terminou;  // guarded by TEstado::Mutex
    };

    void Recolher(bool soltarOsDemais);

    std::shared_ptr<TEstado> FEstado;
    std::vector<TTrabalho> FTrabalhos;
};
