/*
 * TextoParaTerminal rewrites control bytes one at a time. MensagemParaTerminal splits on '\n',
 * escapes each piece and puts the newlines back, so '\n' is the only control character that
 * survives unescaped.
 */
#include "tools/korvane-cli/TextoParaTerminal.h"

#include <cstdio>

std::string TextoParaTerminal(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        char escape[8];
        if (c < 0x20 || c == 0x7f) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            saida += escape;
        } else if (c == 0xc2 && i + 1 < texto.size() &&
                   static_cast<unsigned char>(texto[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(texto[i + 1]) <= 0x9f) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(texto[++i]));
            saida += escape;
        } else {
            saida += static_cast<char>(c);
        }
    }
    return saida;
}

std::string MensagemParaTerminal(std::string_view mensagem) {
    std::string saida;
    for (std::size_t inicio = 0;;) {
        const std::size_t fim = mensagem.find('\n', inicio);
        saida += TextoParaTerminal(mensagem.substr(inicio, fim - inicio));
        // When no '\n' is found, the end is npos, so the substring runs to the end of the text as
        // the last line.
        if (fim == std::string_view::npos) {
            return saida;
        }
        saida += '\n';
        inicio = fim + 1;
    }
}
