#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Throws when the file cannot be written or read.
void Escrever(const std::filesystem::path& arquivo, const std::string& conteudo);
std::string Ler(const std::filesystem::path& arquivo);

// Names of everything under pasta, relative and sorted; folders end in '/'.
std::vector<std::string> Listar(const std::filesystem::path& pasta);

// The sentence for what acao throws (as the front ends word it), empty when it does not.
std::string ErroDe(const std::function<void()>& acao);
