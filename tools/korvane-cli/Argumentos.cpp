#include "tools/korvane-cli/Argumentos.h"

#include <algorithm>

std::vector<std::string> SepararValores(const std::vector<std::string>& argumentos) {
    std::vector<std::string> separados;
    for (const std::string& argumento : argumentos) {
        const auto igual = argumento.find('=');
        if (argumento.starts_with("--") && igual != std::string::npos) {
            separados.push_back(argumento.substr(0, igual));
            separados.push_back(argumento.substr(igual + 1));
        } else {
            separados.push_back(argumento);
        }
    }
    return separados;
}

bool PedeAjuda(const std::vector<std::string>& argumentos) {
    return std::any_of(argumentos.begin(), argumentos.end(), [](const std::string& argumento) {
        return argumento == "-h" || argumento == "--help";
    });
}

const std::string& ValorDaOpcao(const std::vector<std::string>& argumentos, std::size_t& i) {
    if (i + 1 >= argumentos.size()) {
        throw TErroDeUso("falta o valor de " + argumentos[i]);
    }
    return argumentos[++i];
}

void RecusarOpcao(const std::string& opcao) {
    throw TErroDeUso((opcao.starts_with("-") ? "opção desconhecida: " : "argumento inesperado: ") +
                     opcao);
}
