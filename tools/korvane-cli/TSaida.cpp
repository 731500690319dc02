/*
 * Free functions over std::cout and std::cerr. The line functions escape each line with
 * MensagemParaTerminal, the text functions pass text as it stands, and the byte functions return
 * the stream's state.
 */
#include "tools/korvane-cli/TSaida.h"

#include "platform/Terminal.h"
#include "tools/korvane-cli/TextoParaTerminal.h"

#include <iostream>

void EscreverLinha(std::string_view mensagem) {
    std::cout << MensagemParaTerminal(mensagem) << '\n';
}

void AvisarLinha(std::string_view mensagem) {
    std::cerr << MensagemParaTerminal(mensagem) << '\n';
}

void EscreverTexto(std::string_view texto) {
    std::cout << texto;
}

void AvisarTexto(std::string_view texto) {
    std::cerr << texto;
}

bool EscreverBytes(const char* dados, std::size_t tamanho) {
    return static_cast<bool>(std::cout.write(dados, static_cast<std::streamsize>(tamanho)));
}

bool EsvaziarSaida() {
    return static_cast<bool>(std::cout.flush());
}

bool AvisosNumTerminal() {
    // A function-local static, so the query runs on the first call only.
    static const bool terminal = ErrosNumTerminal();
    return terminal;
}

TEscritorJson JsonNaSaida() {
    return TEscritorJson(std::cout);
}

// Longer text is kept whole, not cut: ("ab", 5) gives "ab   " and ("abcdef", 5) gives "abcdef".
// ColunaADireita pads on the left in the same way.
std::string Coluna(std::string_view texto, std::size_t largura) {
    std::string coluna(texto);
    if (coluna.size() < largura) {
        coluna.append(largura - coluna.size(), ' ');
    }
    return coluna;
}

std::string ColunaADireita(std::string_view texto, std::size_t largura) {
    return std::string(texto.size() < largura ? largura - texto.size() : 0, ' ') +
           std::string(texto);
}
