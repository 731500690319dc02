#include "platform/VersaoAtual.h"

#include "platform/Executavel.h"

#include <exception>
#include <string>

std::string ObterVersaoAtual() {
    try {
        return VersaoDoArquivo(CaminhoDoExecutavel()).value_or("0.0.0.0");
    } catch (const std::exception&) {
        return "0.0.0.0";
    }
}
