#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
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

// A size as a setting or an option gives it: bytes, or a whole number followed by K, M, G or T
// (powers of 1024, either case): "20G", "500M", "1048576". Nothing for 0, a fraction or a
// number past 2^64.
inline std::optional<std::uint64_t> LerTamanhoEmBytes(std::string_view texto) {
    int deslocamento = 0;
    if (!texto.empty()) {
        switch (MinusculaAscii(texto.back())) {
            case 'k':
                deslocamento = 10;
                break;
            case 'm':
                deslocamento = 20;
                break;
            case 'g':
                deslocamento = 30;
                break;
            case 't':
                deslocamento = 40;
                break;
            default:
                break;
        }
    }
    const auto numero =
        LerInteiro<std::uint64_t>(deslocamento ? texto.substr(0, texto.size() - 1) : texto);
    if (!numero || *numero == 0 ||
        *numero > (std::numeric_limits<std::uint64_t>::max() >> deslocamento)) {
        return std::nullopt;
    }
    return *numero << deslocamento;
}
