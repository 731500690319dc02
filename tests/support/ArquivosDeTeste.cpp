/*
 * Test helpers that write and read whole files in binary, list a folder tree in sorted order, and
 * turn a thrown failure into the text the front ends show.
 */
#include "tests/support/ArquivosDeTeste.h"

#include "net/TFalha.h"
#include "textos/TextosDasFalhas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

void Escrever(const std::filesystem::path& arquivo, const std::string& conteudo) {
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << conteudo;
    // flush reports a failed open as well as a failed write, since the stream state carries both.
    if (!saida.flush()) {
        throw std::runtime_error("não gravou " + arquivo.string());
    }
}

std::string Ler(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        throw std::runtime_error("não leu " + arquivo.string());
    }
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Listar(const std::filesystem::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& item : std::filesystem::recursive_directory_iterator(pasta)) {
        // generic_string uses '/' separators on every platform, so expected lists are written
        // once.
        std::string nome = item.path().lexically_relative(pasta).generic_string();
        if (item.is_directory()) {
            nome += '/';
        }
        nomes.push_back(nome);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

std::string ErroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& erro) {
        // Only std::exception is caught. FalhaDe maps it to a failure, and TextoDaFalha words it.
        return TextoDaFalha(FalhaDe(erro));
    }
    return {};
}
