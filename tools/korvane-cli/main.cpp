/*
 * Entry point of korvane-cli. It answers -h/--help, help [COMMAND] and --version itself, then
 * looks the first argument up in kComandos and runs that command's function on the rest. The
 * remaining arguments go through SepararValores, then the help check, then RecusarRepetidas. Any
 * TErroDeUso from those or from the command becomes a message plus usage, with exit code 2. An
 * unknown command gets a suggestion chosen by edit distance.
 */
#include "platform/VersaoAtual.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/ComandoBaixar.h"
#include "tools/korvane-cli/ComandoBaixarMarcados.h"
#include "tools/korvane-cli/ComandoCache.h"
#include "tools/korvane-cli/ComandoInstalar.h"
#include "tools/korvane-cli/ComandoListar.h"
#include "tools/korvane-cli/ComandoRestaurar.h"
#include "tools/korvane-cli/ComandoStatus.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/TextosDaCli.h"
#include "tools/korvane-cli/Uso.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TComando = int (*)(const std::vector<std::string>&);

struct TEntradaDoComando {
    std::string_view Nome;
    TComando Executar;
};

// Order matters for ties only: min_element in ComandoDesconhecido keeps the first entry with the
// least distance.
constexpr TEntradaDoComando kComandos[] = {
    {"list", ComandoListar},      {"get", ComandoBaixar},
    {"install", ComandoInstalar}, {"download", ComandoBaixarMarcados},
    {"status", ComandoStatus},    {"restaurar", ComandoRestaurar},
    {"cache", ComandoCache},
};

// Letters to add, drop or change to turn a into b.
std::size_t Distancia(std::string_view a, std::string_view b) {
    // Levenshtein distance kept in one row. After step i, linha[j] is the cost between a's first i
    // bytes and b's first j, and diagonal carries the previous row's linha[j-1]. Example: "instal"
    // against "install" gives 1.
    std::vector<std::size_t> linha(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        linha[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = linha[0];
        linha[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t acima = linha[j];
            linha[j] = std::min(
                {linha[j] + 1, linha[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = acima;
        }
    }
    return linha[b.size()];
}

// The unknown command, with the one two letters away when there is one.
std::string ComandoDesconhecido(const std::string& comando) {
    const auto perto = std::min_element(
        std::begin(kComandos), std::end(kComandos), [&](const auto& a, const auto& b) {
            return Distancia(comando, a.Nome) < Distancia(comando, b.Nome);
        });
    const bool parecido =
        Distancia(comando, perto->Nome) <= std::min<std::size_t>(2, perto->Nome.size() / 2);
    return TextoDoComandoDesconhecido(comando,
                                      parecido ? std::optional(perto->Nome) : std::nullopt);
}

int RecusarUso(std::string_view comando, const std::string& erro) {
    AvisarLinha("korvane-cli: " + TextoParaTerminal(erro));
    AvisarTexto(TextoDeUso(comando));
    // Exit code 2 marks a refused command line; the help and version paths return 0.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name and the command; with argc of 0 or 1 the range is empty.
    const std::vector<std::string> argumentos(argv + std::min(argc, 2), argv + argc);
    const std::string comando = argc > 1 ? argv[1] : "";
    if (comando == "-h" || comando == "--help") {
        EscreverTexto(TextoDeAjuda());
        return 0;
    }
    if (comando == "help") {
        // help takes at most one argument, and it must name a known command; otherwise the general
        // usage follows the error.
        if (argumentos.size() > 1 ||
            (argumentos.size() == 1 &&
             std::none_of(std::begin(kComandos), std::end(kComandos),
                          [&](const auto& e) { return e.Nome == argumentos[0]; }))) {
            return RecusarUso({}, argumentos.size() > 1 ? TextoDoArgumentoInesperado(argumentos[1])
                                                        : ComandoDesconhecido(argumentos[0]));
        }
        EscreverTexto(TextoDeAjuda(argumentos.empty() ? std::string_view() : argumentos[0]));
        return 0;
    }
    if (comando == "--version") {
        EscreverLinha("korvane-cli " + ObterVersaoAtual());
        return 0;
    }
    const auto entrada = std::find_if(std::begin(kComandos), std::end(kComandos),
                                      [&](const auto& e) { return e.Nome == comando; });
    if (entrada == std::end(kComandos)) {
        return RecusarUso(
            {}, comando.empty() ? std::string(kFaltaOComando) : ComandoDesconhecido(comando));
    }
    const std::vector<std::string> separados = SepararValores(argumentos);
    // Help is checked before RecusarRepetidas, so asking for help wins over a repeated option.
    if (PedeAjuda(separados)) {
        EscreverTexto(TextoDeAjuda(comando));
        return 0;
    }
    try {
        RecusarRepetidas(separados);
        return entrada->Executar(separados);
    } catch (const TErroDeUso& erro) {
        // A usage error here shows this command's own usage line, while the unknown-command paths
        // pass an empty name and get all of them.
        return RecusarUso(comando, erro.what());
    }
}
