#include "tools/korvane-cli/ComandoBaixar.h"
#include "tools/korvane-cli/ComandoListar.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> argumentos(argv + std::min(argc, 2), argv + argc);
    const std::string comando = argc > 1 ? argv[1] : "";
    if (comando == "list") {
        return ComandoListar(argumentos);
    }
    if (comando == "get") {
        return ComandoBaixar(argumentos);
    }
    std::cerr << "uso: korvane-cli list [--api-url URL] [--current-version X.Y.Z.W] "
                 "[--target windows|linux] [--json]\n"
                 "     korvane-cli get URL ARQUIVO\n";
    return 2;
}
