#include "tools/korvane-cli/Uso.h"

#include "tools/korvane-cli/OpcoesDeTransferencia.h"

#include <vector>

namespace {

struct TUso {
    std::string_view Comando;
    std::string Linha;
};

std::vector<TUso> Usos() {
    const auto modos = [](const TOpcoesAceitas& aceitas) {
        return "--mode " + NomesDosModosAceitos(aceitas);
    };
    return {
        {"list",
         "korvane-cli list [--api-url URL] [--current-version X.Y.Z.W] "
         "[--target windows|linux] [--json]"},
        {"get", "korvane-cli get URL ARQUIVO|-"},
        {"install", "korvane-cli install " + modos(kOpcoesDoInstalar) +
                        " [--tag TAG] [--permitir-anterior] [--reinstalar] --folder PASTA"
                        " [--api-url URL] [--json]"},
        {"download", "korvane-cli download " + modos(kOpcoesDoDownload) +
                         " [--tag TAG] --match CHAVE... --folder PASTA [--api-url URL] [--json]"},
        {"status", "korvane-cli status --folder PASTA [--api-url URL] [--json]"},
        {"restaurar", "korvane-cli restaurar " + modos(kOpcoesDoRestaurar) +
                          " --folder PASTA [--backup NOME] [--json]"},
    };
}

}  // namespace

std::string TextoDeUso(std::string_view comando) {
    const std::vector<TUso> usos = Usos();
    std::string texto;
    for (const TUso& uso : usos) {
        if (uso.Comando == comando) {
            return "uso: " + uso.Linha + "\n";
        }
    }
    for (const TUso& uso : usos) {
        texto += (texto.empty() ? "uso: " : "     ") + std::string(uso.Linha) + "\n";
    }
    return texto +
           "     korvane-cli --version\n"
           "     korvane-cli COMANDO --help\n";
}
