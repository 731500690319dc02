#include "tools/korvane-cli/TParadaPorSinal.h"

#include <windows.h>

#include <mutex>
#include <optional>

namespace {

// The console calls its handler on a thread of its own, with no context: the one token in
// force is kept here, for this process's one job.
std::mutex gMutex;
std::optional<TCancelamento> gCancelamento;

BOOL WINAPI AoSinal(DWORD) {
    const std::lock_guard trava(gMutex);
    if (gCancelamento) {
        gCancelamento->Cancelar();
    }
    return TRUE;
}

}  // namespace

struct TParadaPorSinal::TImpl {};

TParadaPorSinal::TParadaPorSinal(TCancelamento cancelamento) : FImpl(std::make_unique<TImpl>()) {
    {
        const std::lock_guard trava(gMutex);
        gCancelamento = std::move(cancelamento);
    }
    SetConsoleCtrlHandler(AoSinal, TRUE);
}

TParadaPorSinal::~TParadaPorSinal() {
    SetConsoleCtrlHandler(AoSinal, FALSE);
    const std::lock_guard trava(gMutex);
    gCancelamento.reset();
}
