#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of korvane-cli's help and usage, in one place; Uso.cpp lays them out.

// One line of a help's list: an option as typed with its value ("--tag TAG"), a variable, an
// exit code or a command, and what it is.
struct TOpcaoExplicada {
    std::string Nome;
    std::string Frase;
};

struct TUso {
    std::string_view Comando;
    std::string Linha;
    std::string Frase;  // what the command does
    std::vector<TOpcaoExplicada> Opcoes;
    std::vector<std::string> Exemplos;  // two, each a command line and what it does
};

// In the order the program's help lists them.
std::vector<TUso> UsosDosComandos();
std::vector<TOpcaoExplicada> VariaveisDoAmbiente();
std::vector<TOpcaoExplicada> CodigosDeSaida();

inline constexpr char kUso[] = "uso: ";
// After the commands' usage lines.
inline constexpr std::string_view kUsosDoPrograma[] = {
    "korvane-cli --version", "korvane-cli help [COMANDO]", "korvane-cli COMANDO --help"};
inline constexpr char kFraseDoPrograma[] =
    "Gerencia as versões do Tervalo sem a janela: os mesmos trabalhos, da listagem à instalação.";
inline constexpr char kTituloDosComandos[] = "COMANDOS";
inline constexpr char kTituloDasOpcoes[] = "OPÇÕES";
inline constexpr char kTituloDoAmbiente[] = "AMBIENTE";
inline constexpr char kTituloDosCodigos[] = "CÓDIGOS DE SAÍDA";
inline constexpr char kTituloDosExemplos[] = "EXEMPLOS";
inline constexpr char kOpcaoDeAjuda[] = "-h, --help";
inline constexpr char kFraseDaOpcaoDeAjuda[] = "mostra esta ajuda";
inline constexpr char kComandoDeAjuda[] = "help [COMANDO]";
inline constexpr char kFraseDoComandoDeAjuda[] = "mostra a ajuda de um comando, ou esta";
inline constexpr std::string_view kExemplosDoPrograma[] = {
    "korvane-cli list --mode sistema --limit 5",
    "korvane-cli install --mode sistema --folder 'C:\\Tervalo'"};
