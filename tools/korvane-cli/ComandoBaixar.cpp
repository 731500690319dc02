#include "tools/korvane-cli/ComandoBaixar.h"

#include "install/BaixarArquivo.h"
#include "net/THttpClient.h"
#include "platform/ConfigHttp.h"
#include "platform/TConfiguracao.h"
#include "platform/Terminal.h"
#include "tools/korvane-cli/TSaidaDoProgresso.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/Uso.h"

#include <exception>
#include <iostream>

int ComandoBaixar(const std::vector<std::string>& argumentos) {
    if (argumentos.size() != 2) {
        return MostrarUso();
    }
    const TConfiguracao config = LerConfiguracao();
    THttpClient client(ConfigHttpDoGerenciador(config, config.ApiUrl));
    const bool terminal = ErrosNumTerminal();
    try {
        BaixarArquivo(client, argumentos[0], argumentos[1], {},
                      terminal ? THttpClient::TProgresso(DesenharBarra) : nullptr);
    } catch (const std::exception& e) {
        std::cerr << (terminal ? "\n" : "");
        EscreverLinha(std::cerr, e.what());
        return 1;
    }
    if (terminal) {
        std::cerr << '\n';
    }
    return 0;
}
