#include "install/PartesDaEntrada.h"

#include <stdexcept>

namespace {

[[noreturn]] void Recusar(std::string_view caminho) {
    throw std::runtime_error("O ZIP contém uma entrada que sai da pasta: " + std::string(caminho));
}

bool EhSeparador(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

std::vector<std::string> PartesDaEntrada(std::string_view caminho) {
    if (caminho.empty() || EhSeparador(caminho.front()) ||
        caminho.find(':') != std::string_view::npos) {
        Recusar(caminho);
    }
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    while (inicio <= caminho.size()) {
        std::size_t fim = inicio;
        while (fim < caminho.size() && !EhSeparador(caminho[fim])) {
            ++fim;
        }
        const std::string_view parte = caminho.substr(inicio, fim - inicio);
        if (parte == "..") {
            Recusar(caminho);
        }
        if (!parte.empty() && parte != ".") {
            partes.emplace_back(parte);
        }
        inicio = fim + 1;
    }
    return partes;
}
