/*
 * Prints one 64-bit draw from random_device as exactly 16 zero-padded lowercase hex digits, which
 * with the NUL fill texto's 17 bytes.
 */
#include "install/NomeAleatorio.h"

#include <cstdio>
#include <random>

std::string SufixoAleatorio() {
    std::random_device origem;
    std::uniform_int_distribution<unsigned long long> distribuicao;
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", distribuicao(origem));
    return texto;
}
