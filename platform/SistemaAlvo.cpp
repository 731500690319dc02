/*
 * Maps this build's platform and platform names to TSistemaAlvo, and tells by file-name suffix
 * which file is a platform's program.
 */
#include "platform/SistemaAlvo.h"

TSistemaAlvo SistemaAtual() {
#ifdef _WIN32
    return TSistemaAlvo::Windows;
#else
    return TSistemaAlvo::Linux;
#endif
}

std::optional<TSistemaAlvo> SistemaPorNome(std::string_view nome) {
    if (nome == "windows") {
        return TSistemaAlvo::Windows;
    }
    if (nome == "linux") {
        return TSistemaAlvo::Linux;
    }
    return std::nullopt;
}

bool EhProgramaDoGerenciador(TSistemaAlvo alvo, std::string_view nomeMinusculo) {
    // "gm.exe" matches Windows and "gm-linux-x86_64" matches Linux; the comparison is
    // case-sensitive.
    return nomeMinusculo.ends_with(alvo == TSistemaAlvo::Windows ? ".exe" : "-linux-x86_64");
}
