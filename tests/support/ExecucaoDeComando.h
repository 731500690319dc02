#pragma once

#include <filesystem>
#include <string>

struct TExecucao {
    int Codigo = -1;
    std::string Saida;
    std::string Erros;
};

// Runs comando in the shell with its stderr sent to arquivoDeErros, and gives back its exit
// code, its stdout and what it wrote to stderr.
TExecucao ExecutarComando(const std::string& comando, const std::filesystem::path& arquivoDeErros);
