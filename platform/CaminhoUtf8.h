#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names and messages are UTF-8; a plain std::string path would be read in the ANSI code page
// on Windows.
inline std::filesystem::path CaminhoDeUtf8(std::string_view texto) {
    return std::filesystem::path(std::u8string(texto.begin(), texto.end()));
}

inline std::string Utf8DeCaminho(const std::filesystem::path& caminho) {
    const std::u8string utf8 = caminho.u8string();
    return std::string(utf8.begin(), utf8.end());
}
