#include "catalog/TextoJson.h"

#include <cstdio>

std::string TextoJson(std::string_view texto) {
    std::string saida = "\"";
    for (const char c : texto) {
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
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    saida += escape;
                } else {
                    saida += c;
                }
        }
    }
    return saida + "\"";
}
