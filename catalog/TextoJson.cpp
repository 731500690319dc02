#include "catalog/TextoJson.h"

#include <cstdio>

namespace {

bool PrecisaDeEscape(char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

void Escapar(char c, std::string& saida) {
    switch (c) {
        case '"':
            saida += "\\\"";
            break;
        case '\\':
            saida += "\\\\";
            break;
        case '\n':
            saida += "\\n";
            break;
        case '\r':
            saida += "\\r";
            break;
        case '\t':
            saida += "\\t";
            break;
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            saida += escape;
        }
    }
}

}  // namespace

std::string TextoJson(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size() + 2);
    saida += '"';
    // Runs of plain characters are copied whole: release notes are long and seldom escaped.
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (PrecisaDeEscape(texto[i])) {
            saida.append(texto.substr(inicio, i - inicio));
            Escapar(texto[i], saida);
            inicio = i + 1;
        }
    }
    saida.append(texto.substr(inicio));
    saida += '"';
    return saida;
}
