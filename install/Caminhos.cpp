#include "install/Caminhos.h"

#include "install/NomeDeArquivo.h"

std::filesystem::path CaminhoDeUtf8(std::string_view texto) {
    const std::u8string utf8(texto.begin(), texto.end());
    return std::filesystem::path(utf8);
}

std::string Utf8DeCaminho(const std::filesystem::path& caminho) {
    const std::u8string utf8 = caminho.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path CaminhoNaPasta(const std::filesystem::path& pasta, std::string_view nome) {
    ValidarNomeDeArquivo(nome);
    return pasta / CaminhoDeUtf8(nome);
}
