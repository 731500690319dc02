#include "catalog/NomeContemChave.h"

#include <string>

namespace {

char32_t Minuscula(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    // Latin Extended-A pairs capitals with the next code point, in two runs out of step.
    const bool capitalPar = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool capitalImpar = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((capitalPar && c % 2 == 0) || (capitalImpar && c % 2 == 1)) {
        return c + 1;
    }
    return c;
}

std::size_t TamanhoDaSequencia(unsigned char primeiro) {
    if (primeiro < 0x80) {
        return 1;
    }
    if (primeiro >> 5 == 0x6) {
        return 2;
    }
    if (primeiro >> 4 == 0xE) {
        return 3;
    }
    return primeiro >> 3 == 0x1E ? 4 : 0;
}

// Code points, lower-cased; a byte that starts no valid sequence stands for itself.
std::u32string Dobrar(std::string_view texto) {
    std::u32string saida;
    for (std::size_t i = 0; i < texto.size();) {
        const auto byte = static_cast<unsigned char>(texto[i]);
        const std::size_t tamanho = TamanhoDaSequencia(byte);
        bool valido = tamanho != 0 && i + tamanho <= texto.size();
        char32_t c = tamanho <= 1 ? byte : byte & (0x3F >> (tamanho - 1));
        for (std::size_t j = 1; valido && j < tamanho; ++j) {
            const auto seguinte = static_cast<unsigned char>(texto[i + j]);
            valido = (seguinte & 0xC0) == 0x80;
            c = (c << 6) | (seguinte & 0x3F);
        }
        if (!valido) {
            saida.push_back(0xDC00 + byte);  // never a letter, never equal to a decoded one
            ++i;
            continue;
        }
        saida.push_back(Minuscula(c));
        i += tamanho;
    }
    return saida;
}

}  // namespace

bool NomeContemChave(std::string_view nome, std::string_view chave) {
    return Dobrar(nome).find(Dobrar(chave)) != std::u32string::npos;
}
