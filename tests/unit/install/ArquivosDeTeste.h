#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

void Escrever(const std::filesystem::path& arquivo, const std::string& conteudo);
std::string Ler(const std::filesystem::path& arquivo);

// Names of everything under pasta, relative and sorted; folders end in '/'.
std::vector<std::string> Listar(const std::filesystem::path& pasta);

// The message of what acao throws, empty when it does not.
std::string ErroDe(const std::function<void()>& acao);

struct TEntradaDeTeste {
    std::string Caminho;   // UTF-8, stored as given; ending in '/' makes a folder
    std::string Conteudo;  // with Atalho set: ignored
    std::string Atalho{};  // target of a symbolic link
};

// Writes a ZIP with libarchive's own writer.
void CriarZip(const std::filesystem::path& arquivo, const std::vector<TEntradaDeTeste>& entradas);
