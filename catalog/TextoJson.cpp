#include "catalog/TextoJson.h"

#include <cstdio>
#include <ostream>

namespace {

bool PrecisaDeEscape(char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

// The escape of c: a short sequence, or a \u form of six characters.
std::string_view Escape(char c, char (&espaco)[8]) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            std::snprintf(espaco, sizeof espaco, "\\u%04x", static_cast<unsigned>(c));
            return espaco;
    }
}

// Hands the literal to acrescentar piece by piece. Runs of plain characters go whole: release
// notes are long and seldom escaped.
template <typename TAcrescentar>
void Escrever(std::string_view texto, TAcrescentar acrescentar) {
    acrescentar("\"");
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (PrecisaDeEscape(texto[i])) {
            char espaco[8];
            acrescentar(texto.substr(inicio, i - inicio));
            acrescentar(Escape(texto[i], espaco));
            inicio = i + 1;
        }
    }
    acrescentar(texto.substr(inicio));
    acrescentar("\"");
}

}  // namespace

std::string TextoJson(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size() + 2);
    Escrever(texto, [&saida](std::string_view pedaco) { saida.append(pedaco); });
    return saida;
}

std::ostream& operator<<(std::ostream& saida, TLiteralJson literal) {
    Escrever(literal.Texto, [&saida](std::string_view pedaco) {
        saida.write(pedaco.data(), static_cast<std::streamsize>(pedaco.size()));
    });
    return saida;
}
