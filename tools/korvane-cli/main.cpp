#include "tools/korvane-cli/ComandoBaixar.h"
#include "tools/korvane-cli/ComandoBaixarMarcados.h"
#include "tools/korvane-cli/ComandoInstalar.h"
#include "tools/korvane-cli/ComandoListar.h"
#include "tools/korvane-cli/Uso.h"

#include <algorithm>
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
    if (comando == "install") {
        return ComandoInstalar(argumentos);
    }
    if (comando == "download") {
        return ComandoBaixarMarcados(argumentos);
    }
    return MostrarUso();
}
