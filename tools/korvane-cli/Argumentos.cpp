/*
 * Handles what every CLI command reads from its word list in the same way: splitting "--x=v",
 * spotting a help request, refusing repeated options, taking an option's value and checking
 * --repo. kOpcoes records how many words follow each known option. NaPosicaoDeOpcao walks the list
 * with it, so the help and repeat checks see only words standing where an option goes, never
 * option values. Those checks expect the list as SepararValores returns it.
 */
#include "tools/korvane-cli/Argumentos.h"

#include "platform/TConfiguracao.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Nenhum is a flag, Um takes the next word, and Varios takes every word up to the next one that
// starts with "--".
enum class TValores { Nenhum, Um, Varios };

struct TOpcaoConhecida {
    std::string_view Nome;
    TValores Valores;
};

// Every option of every command, with what follows it; a new option goes here too, or its
// value could be taken for -h.
constexpr TOpcaoConhecida kOpcoes[] = {
    {"--json", TValores::Nenhum},
    {"--mode", TValores::Um},
    {"--tag", TValores::Um},
    {"--folder", TValores::Um},
    {"--backup", TValores::Um},
    {"--api-url", TValores::Um},
    {"--target", TValores::Um},
    {"--current-version", TValores::Um},
    {"--repo", TValores::Um},
    {"--limit", TValores::Um},
    {"--all", TValores::Nenhum},
    {"--cache", TValores::Um},
    {"--max-tamanho", TValores::Um},

    {"--permitir-anterior", TValores::Nenhum},
    {"--reinstalar", TValores::Nenhum},
    {"--match", TValores::Varios},  // every word up to the next "--" one
};

const TOpcaoConhecida* OpcaoConhecida(std::string_view nome) {
    const auto opcao = std::find_if(std::begin(kOpcoes), std::end(kOpcoes),
                                    [nome](const TOpcaoConhecida& o) { return o.Nome == nome; });
    return opcao == std::end(kOpcoes) ? nullptr : opcao;
}

// The words that stand where an option goes, skipping the values of those known.
std::vector<std::string_view> NaPosicaoDeOpcao(const std::vector<std::string>& argumentos) {
    std::vector<std::string_view> palavras;
    // ["--folder", "-h", "--json"] gives ["--folder", "--json"], so -h here is a folder name.
    // ["--match", "a", "b", "--all"] gives ["--match", "--all"]. A Um option as the last word
    // steps i past the end, which ends the loop. An unknown word is kept and its next word is not
    // skipped.
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        palavras.push_back(argumentos[i]);
        const TOpcaoConhecida* opcao = OpcaoConhecida(argumentos[i]);
        if (opcao && opcao->Valores == TValores::Um) {
            ++i;
        } else if (opcao && opcao->Valores == TValores::Varios) {
            while (i + 1 < argumentos.size() && !argumentos[i + 1].starts_with("--")) {
                ++i;
            }
        }
    }
    return palavras;
}

}  // namespace

std::vector<std::string> SepararValores(const std::vector<std::string>& argumentos) {
    std::vector<std::string> separados;
    for (const std::string& argumento : argumentos) {
        const auto igual = argumento.find('=');
        // Only words that start with "--" are split, and only at the first "=". "--tag=v1=x"
        // becomes "--tag" and "v1=x", "--json=" becomes "--json" and "", and "-h=1" stays whole.
        if (argumento.starts_with("--") && igual != std::string::npos) {
            separados.push_back(argumento.substr(0, igual));
            separados.push_back(argumento.substr(igual + 1));
        } else {
            separados.push_back(argumento);
        }
    }
    return separados;
}

bool PedeAjuda(const std::vector<std::string>& argumentos) {
    const auto palavras = NaPosicaoDeOpcao(argumentos);
    return std::any_of(palavras.begin(), palavras.end(), [](std::string_view palavra) {
        return palavra == "-h" || palavra == "--help";
    });
}

void RecusarRepetidas(const std::vector<std::string>& argumentos) {
    const auto palavras = NaPosicaoDeOpcao(argumentos);
    for (auto palavra = palavras.begin(); palavra != palavras.end(); ++palavra) {
        const TOpcaoConhecida* opcao = OpcaoConhecida(*palavra);
        // An unknown one is left to the command, which names it as unknown.
        if (opcao && opcao->Valores != TValores::Varios &&
            std::find(palavras.begin(), palavra, *palavra) != palavra) {
            throw TErroDeUso(TextoDaOpcaoRepetida(*palavra));
        }
    }
}

const std::string& ValorDaOpcao(const std::vector<std::string>& argumentos, std::size_t& i) {
    // On the last word there is no value, and the message names the option itself.
    if (i + 1 >= argumentos.size()) {
        throw TErroDeUso(TextoDaFaltaDoValor(argumentos[i]));
    }
    return argumentos[++i];
}

void RecusarOpcao(const std::string& opcao) {
    // Any word that starts with "-" is called an unknown option; any other word is an unexpected
    // argument.
    throw TErroDeUso(opcao.starts_with("-") ? TextoDaOpcaoDesconhecida(opcao)
                                            : TextoDoArgumentoInesperado(opcao));
}

std::string LerRepositorio(const std::vector<std::string>& argumentos, std::size_t& i) {
    // ValorDaOpcao has already moved i onto the value. The value is copied out so it is returned
    // by value.
    const std::string& repositorio = ValorDaOpcao(argumentos, i);
    if (!RepositorioValido(repositorio)) {
        throw TErroDeUso(TextoDoRepositorioInvalido(repositorio));
    }
    return repositorio;
}
