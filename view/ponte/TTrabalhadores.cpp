#include "view/ponte/TTrabalhadores.h"

#include "net/THttpClient.h"

#include <condition_variable>
#include <mutex>

struct TTrabalhadores::TEstado {
    std::mutex Mutex;
    std::condition_variable Terminou;
    int Ativos = 0;
    bool Encerrando = false;
    std::vector<std::weak_ptr<THttpClient>> Clientes;
};

TTrabalhadores::TTrabalhadores() : FEstado(std::make_shared<TEstado>()) {}

TTrabalhadores::~TTrabalhadores() {
    Encerrar(std::chrono::milliseconds(0));
}

void TTrabalhadores::Iniciar(std::function<void()> trabalho) {
    Recolher(false);
    auto terminou = std::make_shared<bool>(false);
    {
        const std::lock_guard trava(FEstado->Mutex);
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
        std::thread fio([terminar, trabalho = std::move(trabalho)] {
            trabalho();
            terminar();
        });
        FTrabalhos.push_back({std::move(fio), std::move(terminou)});
    } catch (...) {
        terminar();
        throw;
    }
}

void TTrabalhadores::RegistrarCliente(const std::shared_ptr<THttpClient>& cliente) {
    std::unique_lock trava(FEstado->Mutex);
    if (FEstado->Encerrando) {
        trava.unlock();
        cliente->Cancelar();
        return;
    }
    FEstado->Clientes.push_back(cliente);
}

void TTrabalhadores::Encerrar(std::chrono::milliseconds limite) {
    std::vector<std::shared_ptr<THttpClient>> clientes;
    {
        const std::lock_guard trava(FEstado->Mutex);
        FEstado->Encerrando = true;
        for (const auto& fraco : FEstado->Clientes) {
            if (auto cliente = fraco.lock()) {
                clientes.push_back(std::move(cliente));
            }
        }
        FEstado->Clientes.clear();
    }
    for (const auto& cliente : clientes) {
        cliente->Cancelar();
    }
    clientes.clear();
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
            trabalho.Fio.join();
        } else if (soltarOsDemais) {
            trabalho.Fio.detach();
        } else {
            restantes.push_back(std::move(trabalho));
        }
    }
    FTrabalhos = std::move(restantes);
}
