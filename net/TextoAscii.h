#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Header names, tags, file names and digests are compared in ASCII: a locale's rules (the
// Turkish dotless i) must not change what matches.
inline char MinusculaAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string MinusculasAscii(std::string_view texto) {
    std::string resultado(texto);
    for (char& c : resultado) {
        c = MinusculaAscii(c);
    }
    return resultado;
}

// Whether url's scheme is https, in any letter case.
inline bool EhHttps(std::string_view url) {
    return MinusculasAscii(url.substr(0, 8)) == "https://";
}

// The whole text as a decimal integer, or nothing: no sign of "+", no blanks, no rest.
template <typename TInteiro>
std::optional<TInteiro> LerInteiro(std::string_view texto) {
    TInteiro valor{};
    const char* const fim = texto.data() + texto.size();
    const auto [ponteiro, erro] = std::from_chars(texto.data(), fim, valor);
    if (texto.empty() || erro != std::errc() || ponteiro != fim) {
        return std::nullopt;
    }
    return valor;
}
