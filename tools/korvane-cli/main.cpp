#include "platform/VersaoAtual.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/ComandoBaixar.h"
#include "tools/korvane-cli/ComandoBaixarMarcados.h"
#include "tools/korvane-cli/ComandoInstalar.h"
#include "tools/korvane-cli/ComandoListar.h"
#include "tools/korvane-cli/ComandoRestaurar.h"
#include "tools/korvane-cli/ComandoStatus.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/Uso.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TComando = int (*)(const std::vector<std::string>&);

struct TEntradaDoComando {
    std::string_view Nome;
    TComando Executar;
};

constexpr TEntradaDoComando kComandos[] = {
    {"list", ComandoListar},      {"get", ComandoBaixar},
    {"install", ComandoInstalar}, {"download", ComandoBaixarMarcados},
    {"status", ComandoStatus},    {"restaurar", ComandoRestaurar},
};

int RecusarUso(std::string_view comando, const std::string& erro) {
    EscreverLinha(std::cerr, "korvane-cli: " + TextoParaTerminal(erro));
    std::cerr << TextoDeUso(comando);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> argumentos(argv + std::min(argc, 2), argv + argc);
    const std::string comando = argc > 1 ? argv[1] : "";
    if (comando == "-h" || comando == "--help") {
        std::cout << TextoDeUso();
        return 0;
    }
    if (comando == "--version") {
        EscreverLinha(std::cout, "korvane-cli " + ObterVersaoAtual());
        return 0;
    }
    const auto entrada = std::find_if(std::begin(kComandos), std::end(kComandos),
                                      [&](const auto& e) { return e.Nome == comando; });
    if (entrada == std::end(kComandos)) {
        return RecusarUso({},
                          comando.empty() ? "falta o comando" : "comando desconhecido: " + comando);
    }
    const std::vector<std::string> separados = SepararValores(argumentos);
    if (PedeAjuda(separados)) {
        std::cout << TextoDeUso(comando);
        return 0;
    }
    try {
        RecusarRepetidas(separados);
        return entrada->Executar(separados);
    } catch (const TErroDeUso& erro) {
        return RecusarUso(comando, erro.what());
    }
}
