/*
 * Runs each job on its own std::thread and counts the running ones in a state shared with those
 * threads. A thread that is let go can therefore still finish and update that state after its
 * owner is destroyed. Iniciar first joins threads that have ended. Encerrar cancels every job,
 * waits, joins the ended threads and detaches the rest.
 */
#include "view/ponte/TTrabalhadores.h"

#include <condition_variable>
#include <mutex>

struct TTrabalhadores::TEstado {
    std::mutex Mutex;
    std::condition_variable Terminou;
    int Ativos = 0;
};

TTrabalhadores::TTrabalhadores() : FEstado(std::make_shared<TEstado>()) {}

TTrabalhadores::~TTrabalhadores() {
    // A zero limit only checks: threads that have already ended are joined and the others are
    // detached.
    Encerrar(std::chrono::milliseconds(0));
}

void TTrabalhadores::Iniciar(std::function<void(const TCancelamento&)> trabalho) {
    Recolher(false);
    TCancelamento cancelamento;
    // The token is cancelled before the job starts.
    if (FEncerrado) {
        cancelamento.Cancelar();
    }
    auto terminou = std::make_shared<bool>(false);
    {
        const std::lock_guard trava(FEstado->Mutex);
        // The job is counted before its thread exists, so Encerrar cannot see zero while a job is
        // starting.
        ++FEstado->Ativos;
    }
    const auto terminar = [estado = FEstado, terminou] {
        {
            const std::lock_guard trava(estado->Mutex);
            *terminou = true;
            --estado->Ativos;
        }
        estado->Terminou.notify_all();
    };
    try {
        std::thread fio([terminar, trabalho = std::move(trabalho), cancelamento] {
            trabalho(cancelamento);
            terminar();
        });
        FTrabalhos.push_back({std::move(fio), std::move(terminou), cancelamento});
    } catch (...) {
        // If the thread cannot be created, the count is undone before the exception goes on.
        terminar();
        throw;
    }
}

void TTrabalhadores::Encerrar(std::chrono::milliseconds limite) {
    FEncerrado = true;
    for (const TTrabalho& trabalho : FTrabalhos) {
        trabalho.Cancelamento.Cancelar();
    }
    {
        std::unique_lock trava(FEstado->Mutex);
        FEstado->Terminou.wait_for(trava, limite, [this] { return FEstado->Ativos == 0; });
    }
    Recolher(true);
}

void TTrabalhadores::Recolher(bool soltarOsDemais) {
    std::vector<TTrabalho> restantes;
    for (TTrabalho& trabalho : FTrabalhos) {
        bool terminou = false;
        {
            const std::lock_guard trava(FEstado->Mutex);
            terminou = *trabalho.Terminou;
        }
        if (terminou) {
            // The flag is set as the thread's last step, so this join waits at most for the thread
            // to return.
            trabalho.Fio.join();
        } else if (soltarOsDemais) {
            trabalho.Fio.detach();
        } else {
            restantes.push_back(std::move(trabalho));
        }
    }
    FTrabalhos = std::move(restantes);
}
