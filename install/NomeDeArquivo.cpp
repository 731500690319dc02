/*
 * Checks a single file name component and throws NomeInvalido with the specific reason as the
 * inner failure. ValidarNomeDeArquivo runs its checks in a fixed order. The rules for every system
 * come first: empty, dot names, separators, ':', control bytes and the reserved prefix. Only with
 * Windows rules does it go on to forbidden characters, a trailing dot or space, and device names.
 * The rejected name is quoted with its control bytes escaped. The one-argument overload picks the
 * rules when the program is built.
 */
#include "install/NomeDeArquivo.h"

#include "net/TErroDoNucleo.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// Covers the C0 controls 0x00-0x1F and DEL. Bytes 0x80 and above pass here; the C1 range is caught
// separately in ValidarNomeDeArquivo.
bool EhControle(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// Control characters shown as \xNN, so the message itself stays printable.
std::string Visivel(std::string_view nome) {
    std::string texto;
    for (const char c : nome) {
        if (EhControle(static_cast<unsigned char>(c))) {
            char escape[8];
            // For example, byte 0x1B becomes the four characters \x1B, and escape has room for
            // them plus the NUL.
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            texto += escape;
        } else {
            texto += c;
        }
    }
    return texto;
}

[[noreturn]] void Recusar(std::string_view nome, TCodigoDaFalha motivo) {
    // The outer code is always NomeInvalido; the specific motivo travels as the inner Falha.
    throw TErroDoNucleo(TCodigoDaFalha::NomeInvalido, {Visivel(nome)}, Falha(motivo));
}

char MaiusculaAscii(char c) {
    // Folds ASCII only, so bytes of UTF-8 sequences are compared as they are and only ASCII
    // letters match without regard to case.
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

// COM1-COM9, LPT1-LPT9 and the superscript ones Windows also maps (COM¹, LPT³).
bool EhPortaNumerada(std::string_view base) {
    // Needs at least 4 bytes: three letters plus a digit, or plus a two-byte superscript. "COM"
    // alone is not a port.
    if (base.size() < 4 ||
        !(IguaisSemCaixa(base.substr(0, 3), "COM") || IguaisSemCaixa(base.substr(0, 3), "LPT"))) {
        return false;
    }
    const std::string_view numero = base.substr(3);
    if (numero.size() == 1) {
        return numero[0] >= '1' && numero[0] <= '9';
    }
    // Only ¹, ² and ³ count, matched as their exact two-byte UTF-8 forms; "COM10" has two digits
    // and so is not a port.
    return numero == "\u00b9" || numero == "\u00b2" || numero == "\u00b3";
}

// Windows maps these to devices whatever the extension, and ignores spaces before the dot.
bool EhNomeDeDispositivo(std::string_view nome) {
    // The base is everything before the first dot: "nul .txt.bak" gives "nul ", which the loop
    // trims to "nul" so it matches. With no dot, find returns npos and substr keeps the whole
    // name.
    std::string_view base = nome.substr(0, nome.find('.'));
    while (!base.empty() && base.back() == ' ') {
        base.remove_suffix(1);
    }
    static constexpr std::array<std::string_view, 6> kFixos = {"CON", "PRN",    "AUX",
                                                               "NUL", "CONIN$", "CONOUT$"};
    for (const auto fixo : kFixos) {
        if (IguaisSemCaixa(base, fixo)) {
            return true;
        }
    }
    return EhPortaNumerada(base);
}

}  // namespace

void ValidarNomeDeArquivo(std::string_view nome, bool regrasDoWindows) {
    if (nome.empty()) {
        // Empty is checked first, so the front() and back() calls below never touch an empty view.
        Recusar(nome, TCodigoDaFalha::NomeVazio);
    }
    if (nome == "." || nome == "..") {
        Recusar(nome, TCodigoDaFalha::NomeIndicaPasta);
    }
    // A leading separator is reported as absolute before the general separator check, giving the
    // more specific reason.
    if (nome.front() == '/' || nome.front() == '\\') {
        Recusar(nome, TCodigoDaFalha::NomeAbsoluto);
    }
    if (nome.find_first_of("/\\") != std::string_view::npos) {
        Recusar(nome, TCodigoDaFalha::NomeComSeparador);
    }
    // Any colon anywhere is refused, not only one in the second position.
    if (nome.find(':') != std::string_view::npos) {
        Recusar(nome, TCodigoDaFalha::NomeComUnidade);
    }
    // A NUL ends the name the system sees, so "keep.inf\0x" would write keep.inf itself; C1
    // controls (U+0080-U+009F) drive terminals as C0 ones do.
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const auto c = static_cast<unsigned char>(nome[i]);
        // A C1 control in UTF-8 is 0xC2 followed by 0x80-0x9F. The bound check keeps a trailing
        // lone 0xC2 from reading past the end; such a byte passes.
        const bool c1 = c == 0xc2 && i + 1 < nome.size() &&
                        static_cast<unsigned char>(nome[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(nome[i + 1]) <= 0x9f;
        if (EhControle(c) || c1) {
            Recusar(nome, TCodigoDaFalha::NomeComControle);
        }
    }
    // Our temporaries, locks and staging folders live under this prefix beside the files.
    if (nome.starts_with(".korvane-")) {
        Recusar(nome, TCodigoDaFalha::NomeReservadoDoKorvane);
    }
    // Without Windows rules, names such as "CON" or "a?b" are accepted.
    if (!regrasDoWindows) {
        return;
    }
    if (nome.find_first_of("<>\"|?*") != std::string_view::npos) {
        Recusar(nome, TCodigoDaFalha::NomeComProibido);
    }
    // "NUL." is refused here for its trailing dot, before the device check is reached.
    if (nome.back() == '.' || nome.back() == ' ') {
        Recusar(nome, TCodigoDaFalha::NomeComPontoNoFim);
    }
    // "con.txt" gets this far and is refused because its base is a device name.
    if (EhNomeDeDispositivo(nome)) {
        Recusar(nome, TCodigoDaFalha::NomeReservadoDoWindows);
    }
}

void ValidarNomeDeArquivo(std::string_view nome) {
#ifdef _WIN32
    ValidarNomeDeArquivo(nome, true);
#else
    ValidarNomeDeArquivo(nome, false);
#endif
}
