#include "tools/korvane-cli/TParadaPorSinal.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>
#include <thread>

// The signals are blocked in every thread and taken by one that waits for them, so the cancel
// runs as ordinary code, not inside a signal handler.
struct TParadaPorSinal::TImpl {
    sigset_t Sinais{};
    sigset_t Antes{};
    std::atomic<bool> Terminar{false};
    std::thread Espera;
};

TParadaPorSinal::TParadaPorSinal(TCancelamento cancelamento) : FImpl(std::make_unique<TImpl>()) {
    sigemptyset(&FImpl->Sinais);
    sigaddset(&FImpl->Sinais, SIGINT);
    sigaddset(&FImpl->Sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &FImpl->Sinais, &FImpl->Antes);
    FImpl->Espera = std::thread([impl = FImpl.get(), cancelamento] {
        const timespec intervalo{0, 100'000'000};
        while (!impl->Terminar) {
            if (sigtimedwait(&impl->Sinais, nullptr, &intervalo) > 0) {
                cancelamento.Cancelar();
            }
        }
    });
}

TParadaPorSinal::~TParadaPorSinal() {
    FImpl->Terminar = true;
    FImpl->Espera.join();
    pthread_sigmask(SIG_SETMASK, &FImpl->Antes, nullptr);
}
