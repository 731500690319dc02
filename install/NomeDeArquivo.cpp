#include "install/NomeDeArquivo.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Recusar(std::string_view nome, std::string_view motivo) {
    throw std::runtime_error("Nome de arquivo inválido: \"" + std::string(nome) + "\" (" +
                             std::string(motivo) + ").");
}

char MaiusculaAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (MaiusculaAscii(a[i]) != MaiusculaAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Windows maps these to devices whatever the extension, and ignores spaces before the dot.
bool EhNomeDeDispositivo(std::string_view nome) {
    std::string_view base = nome.substr(0, nome.find('.'));
    while (!base.empty() && base.back() == ' ') {
        base.remove_suffix(1);
    }
    static constexpr std::array<std::string_view, 4> kFixos = {"CON", "PRN", "AUX", "NUL"};
    for (const auto fixo : kFixos) {
        if (IguaisSemCaixa(base, fixo)) {
            return true;
        }
    }
    return base.size() == 4 &&
           (IguaisSemCaixa(base.substr(0, 3), "COM") || IguaisSemCaixa(base.substr(0, 3), "LPT")) &&
           base[3] >= '1' && base[3] <= '9';
}

}  // namespace

void ValidarNomeDeArquivo(std::string_view nome, bool regrasDoWindows) {
    if (nome.empty()) {
        Recusar(nome, "vazio");
    }
    if (nome == "." || nome == "..") {
        Recusar(nome, "indica uma pasta");
    }
    if (nome.front() == '/' || nome.front() == '\\') {
        Recusar(nome, "caminho absoluto");
    }
    if (nome.find_first_of("/\\") != std::string_view::npos) {
        Recusar(nome, "contém separador de pastas");
    }
    if (nome.find(':') != std::string_view::npos) {
        Recusar(nome, "contém unidade de disco ou dois-pontos");
    }
    if (!regrasDoWindows) {
        return;
    }
    if (nome.back() == '.' || nome.back() == ' ') {
        Recusar(nome, "termina em ponto ou espaço");
    }
    if (EhNomeDeDispositivo(nome)) {
        Recusar(nome, "nome reservado do Windows");
    }
}

void ValidarNomeDeArquivo(std::string_view nome) {
#ifdef _WIN32
    ValidarNomeDeArquivo(nome, true);
#else
    ValidarNomeDeArquivo(nome, false);
#endif
}
