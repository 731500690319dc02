#include "catalog/TextoJson.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The bytes of bloco that may need an escape (a control character, '"' or '\\'), each marked
// by its high bit. Every byte that needs one is marked; a borrow crossing into the next byte
// may mark one that does not, which is then looked at and passed.
std::uint64_t MarcasDeEscape(std::uint64_t bloco) {
    constexpr std::uint64_t kUns = 0x0101010101010101u;
    constexpr std::uint64_t kAltos = 0x8080808080808080u;
    const auto zero = [](std::uint64_t x) { return (x - kUns) & ~x & kAltos; };
    const std::uint64_t controle = (bloco - 0x20 * kUns) & ~bloco & kAltos;
    return controle | zero(bloco ^ ('"' * kUns)) | zero(bloco ^ ('\\' * kUns));
}

// Where in the block read from memory the first marked byte lies.
std::size_t PrimeiraMarca(std::uint64_t marcas) {
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(marcas)
                                                               : std::countl_zero(marcas);
    return static_cast<std::size_t>(bit / 8);
}

// Hands the literal to acrescentar piece by piece. Runs of plain characters go whole, found
// eight bytes at a time, and each block that holds an escape goes straight to it: release
// notes are long and escaped at every line's end.
template <typename TAcrescentar>
void Escrever(std::string_view texto, TAcrescentar acrescentar) {
    acrescentar("\"");
    std::size_t inicio = 0;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::uint64_t bloco;
        if (texto.size() - i >= sizeof bloco) {
            std::memcpy(&bloco, texto.data() + i, sizeof bloco);
            const std::uint64_t marcas = MarcasDeEscape(bloco);
            if (marcas == 0) {
                i += sizeof bloco;
                continue;
            }
            i += PrimeiraMarca(marcas);
        }
        if (PrecisaDeEscape(texto[i])) {
            char espaco[8];
            acrescentar(texto.substr(inicio, i - inicio));
            acrescentar(Escape(texto[i], espaco));
            inicio = i + 1;
        }
        ++i;
    }
    acrescentar(texto.substr(inicio));
    acrescentar("\"");
}

}  // namespace

std::string TextoJson(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size() + 2);
    AcrescentarJson(saida, texto);
    return saida;
}

void AcrescentarJson(std::string& saida, std::string_view texto) {
    Escrever(texto, [&saida](std::string_view pedaco) { saida.append(pedaco); });
}

std::ostream& operator<<(std::ostream& saida, TLiteralJson literal) {
    Escrever(literal.Texto, [&saida](std::string_view pedaco) {
        saida.write(pedaco.data(), static_cast<std::streamsize>(pedaco.size()));
    });
    return saida;
}
