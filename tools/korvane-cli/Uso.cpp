#include "tools/korvane-cli/Uso.h"

namespace {

struct TUso {
    std::string_view Comando;
    std::string_view Linha;
};

constexpr TUso kUsos[] = {
    {"list",
     "korvane-cli list [--api-url URL] [--current-version X.Y.Z.W] "
     "[--target windows|linux] [--json]"},
    {"get", "korvane-cli get URL ARQUIVO|-"},
    {"install",
     "korvane-cli install --mode sistema|comandas [--tag TAG] --folder PASTA "
     "[--api-url URL] [--json]"},
    {"download",
     "korvane-cli download --mode instaladores|drivers|addons [--tag TAG] "
     "--match CHAVE... --folder PASTA [--api-url URL] [--json]"},
    {"status", "korvane-cli status --folder PASTA [--api-url URL] [--json]"},
    {"restaurar",
     "korvane-cli restaurar --mode sistema|comandas --folder PASTA "
     "[--backup NOME] [--json]"},
};

}  // namespace

std::string TextoDeUso(std::string_view comando) {
    std::string texto;
    for (const TUso& uso : kUsos) {
        if (uso.Comando == comando) {
            return "uso: " + std::string(uso.Linha) + "\n";
        }
    }
    for (const TUso& uso : kUsos) {
        texto += (texto.empty() ? "uso: " : "     ") + std::string(uso.Linha) + "\n";
    }
    return texto +
           "     korvane-cli --version\n"
           "     korvane-cli COMANDO --help\n";
}
