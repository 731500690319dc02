/*
 * Shares one mutex-guarded state among all copies of a cancel token: a flag and the clients being
 * watched. A TVigia registers its client when built and removes it when destroyed. Cancelar sets
 * the flag and cancels every registered client, all under the mutex.
 */
#include "net/TCancelamento.h"

#include "net/THttpClient.h"

#include <algorithm>
#include <mutex>
#include <vector>

struct TCancelamento::TVigia::TEstado {
    std::mutex Mutex;
    bool Cancelado = false;
    std::vector<THttpClient*> Clientes;  // each one alive while its TVigia is
};

TCancelamento::TVigia::TVigia(std::shared_ptr<TEstado> estado, THttpClient& client)
    : FEstado(std::move(estado)), FClient(client) {
    const std::lock_guard trava(FEstado->Mutex);
    // This is checked under the same mutex as Cancelar, so a cancel cannot fall between the check
    // and the registration and be missed.
    if (FEstado->Cancelado) {
        FClient.Cancelar();
    }
    FEstado->Clientes.push_back(&FClient);
}

TCancelamento::TVigia::~TVigia() {
    const std::lock_guard trava(FEstado->Mutex);
    auto& clientes = FEstado->Clientes;
    clientes.erase(std::find(clientes.begin(), clientes.end(), &FClient));
}

TCancelamento::TCancelamento() : FEstado(std::make_shared<TVigia::TEstado>()) {}

void TCancelamento::Cancelar() const {
    const std::lock_guard trava(FEstado->Mutex);
    FEstado->Cancelado = true;
    // The mutex is held across these calls, so a TVigia being destroyed waits, and no client is
    // removed while it is being cancelled.
    for (THttpClient* client : FEstado->Clientes) {
        client->Cancelar();
    }
}

bool TCancelamento::Cancelado() const {
    const std::lock_guard trava(FEstado->Mutex);
    return FEstado->Cancelado;
}

TCancelamento::TVigia TCancelamento::Vigiar(THttpClient& client) const {
    // TVigia cannot be copied; returning the prvalue builds it in place in the caller.
    return TVigia(FEstado, client);
}
