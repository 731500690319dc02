/*
 * Repairs ill-formed UTF-8. A fast vectorised check lets valid input through untouched. Otherwise
 * a byte-by-byte walk copies each well-formed sequence and replaces each ill-formed part with
 * kSubstituto.
 */
#include "net/Utf8.h"

#include <simdjson.h>

#include <string_view>

namespace {

constexpr std::string_view kSubstituto = "\xEF\xBF\xBD";

// Bytes a sequence needs and the range of its second byte, which is where overlongs,
// surrogates and code points above U+10FFFF are rejected.
struct TForma {
    int Tamanho;
    unsigned char SegundoMin;
    unsigned char SegundoMax;
};

TForma FormaDe(unsigned char primeiro) {
    if (primeiro >= 0xC2 && primeiro <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (primeiro == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (primeiro == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (primeiro >= 0xE1 && primeiro <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (primeiro == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (primeiro >= 0xF1 && primeiro <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (primeiro == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    // Continuation bytes, 0xC0, 0xC1 and 0xF5 to 0xFF cannot start a sequence and get Tamanho 0.
    return {0, 0, 0};
}

std::string Reparar(std::string_view bytes) {
    std::string saida;
    saida.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto primeiro = static_cast<unsigned char>(bytes[i]);
        if (primeiro < 0x80) {
            saida += bytes[i++];
            continue;
        }
        const TForma forma = FormaDe(primeiro);
        // The lead byte counts as accepted, so an invalid lead still consumes one byte and the
        // walk always advances.
        std::size_t aceitos = 1;
        while (forma.Tamanho > 0 && aceitos < static_cast<std::size_t>(forma.Tamanho) &&
               i + aceitos < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i + aceitos]);
            const bool valido = aceitos == 1 ? c >= forma.SegundoMin && c <= forma.SegundoMax
                                             : c >= 0x80 && c <= 0xBF;
            if (!valido) {
                break;
            }
            ++aceitos;
        }
        // Example: E0 80 gives one substitute for E0 alone, because 80 is below SegundoMin A0; the
        // 80 then gets its own substitute. E2 82 at the end of input accepts two of three bytes,
        // so both together become one substitute.
        if (aceitos == static_cast<std::size_t>(forma.Tamanho)) {
            saida.append(bytes.substr(i, aceitos));
        } else {
            saida += kSubstituto;
        }
        i += aceitos;
    }
    return saida;
}

}  // namespace

// Invalid input is rebuilt into a new string by Reparar.
std::string CorrigirUtf8(std::string bytes) {
    // The vectorised check reads a page many times faster than the repair walk.
    if (simdjson::validate_utf8(bytes.data(), bytes.size())) {
        return bytes;
    }
    return Reparar(bytes);
}
