// Installs a downloaded ZIP package into a folder with the window's own installation step, in
// the system mode (the main executable is moved to its backup name first). Timed from outside.

#include "install/InstalarPacote.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"

#include <chrono>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: bench_instalacao PASTA PACOTE.zip\n";
        return 2;
    }
    try {
        InstalarPacote(argv[1], argv[2], TAppMode::amSistema, std::chrono::system_clock::now());
    } catch (const std::exception& e) {
        std::cerr << kPrefixoDaInstalacao << TextoDaFalha(e) << '\n';
        return 1;
    }
    return 0;
}
