#include "tools/korvane-cli/Uso.h"

#include <iostream>

int MostrarUso() {
    std::cerr << "uso: korvane-cli list [--api-url URL] [--current-version X.Y.Z.W] "
                 "[--target windows|linux] [--json]\n"
                 "     korvane-cli get URL ARQUIVO\n"
                 "     korvane-cli install --mode sistema|comandas [--tag TAG] --folder PASTA "
                 "[--api-url URL] [--json]\n"
                 "     korvane-cli download --mode instaladores|drivers|addons [--tag TAG] "
                 "--match CHAVE... --folder PASTA [--api-url URL] [--json]\n";
    return 2;
}
