/*
 * Runs a shell command through popen, collecting its stdout and the stderr redirected into a file.
 */
#include "tests/support/ExecucaoDeComando.h"

#include "tests/support/ArquivosDeTeste.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

TExecucao ExecutarComando(const std::string& comando, const std::filesystem::path& arquivoDeErros) {
    const std::string completo = comando + " 2>'" + arquivoDeErros.string() + "'";
    FILE* saida = popen(completo.c_str(), "r");
    if (saida == nullptr) {
        throw std::runtime_error("não executou " + comando);
    }
    TExecucao execucao;
    char bloco[4096];
    // Stdout is read to its end before pclose, so a child that writes a lot never blocks on a full
    // pipe.
    for (std::size_t lidos; (lidos = std::fread(bloco, 1, sizeof bloco, saida)) > 0;) {
        execucao.Saida.append(bloco, lidos);
    }
    execucao.Codigo = WEXITSTATUS(pclose(saida));
    execucao.Erros = Ler(arquivoDeErros);
    return execucao;
}
