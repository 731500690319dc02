/*
 * Builds the path of the mode's executable inside pasta and asks VersaoDoArquivo for its version;
 * a mode without an executable, or an empty folder, gives none.
 */
#include "install/VersaoInstalada.h"

#include "platform/VersaoAtual.h"

std::optional<std::string> VersaoInstalada(const std::filesystem::path& pasta, TAppMode modo) {
    const auto& executavel = DefinicaoDoModo(modo).Executavel;
    // With an empty pasta, the bare executable name would be looked up relative to the current
    // directory.
    if (!executavel || pasta.empty()) {
        return std::nullopt;
    }
    return VersaoDoArquivo(pasta / std::filesystem::path(std::string(executavel->Nome)));
}
