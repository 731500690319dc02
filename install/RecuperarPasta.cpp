#include "install/RecuperarPasta.h"

#include "install/DiarioDaInstalacao.h"
#include "install/TPastaDePreparo.h"
#include "install/TravaDaInstalacao.h"
#include "platform/TTravaExclusiva.h"

#include <system_error>

namespace {

// Looked for before the lock, so a command that only reads (status) creates nothing in a
// folder with nothing to put right.
bool TemPreparo(const std::filesystem::path& pasta) {
    std::error_code erro;
    for (std::filesystem::directory_iterator item(pasta, erro), fim; !erro && item != fim;
         item.increment(erro)) {
        if (EhNomeDePreparo(item->path().filename())) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<TInstalacoesRecuperadas> RecuperarPastaDeInstalacao(
    const std::filesystem::path& pasta) {
    if (!TemPreparo(pasta)) {
        return std::nullopt;
    }
    const auto trava = TentarTravarPasta(pasta);
    if (!trava) {
        return std::nullopt;
    }
    const TInstalacoesRecuperadas recuperadas = RecuperarInstalacoesInterrompidas(pasta);
    if (recuperadas.Desfeitas == 0 && recuperadas.Concluidas == 0) {
        return std::nullopt;
    }
    return recuperadas;
}
