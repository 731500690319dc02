#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class TAppMode : std::uint8_t { amSistema, amInstaladores, amDrivers, amAddons, amComandas };

// What a press in the mode does: install the release's first file as a package, or download
// the files its panel's ticked boxes match.
enum class TTipoDoModo : std::uint8_t { Pacote, Arquivos };

// The executable a package replaces, and the prefix of the backup it becomes.
struct TExecutavelDoModo {
    std::string_view Nome;     // "Tervalo.exe"
    std::string_view Prefixo;  // "Tervalo_"
};

// One box of a mode's file panel. Only Chave is compared with file names; Caption is a label.
struct TCaixaDoModo {
    std::string_view Nome;     // the box's object name
    std::string_view Caption;  // what the user reads, and what `download --match` also takes
    std::string_view Chave;
    int Linha;    // 0: the top row, 1: the bottom one
    int Coluna;   // place in its row, from the left
    int Largura;  // pixels at 96 dpi
};

// Everything a mode is, in one row; the window and the CLI ask this table instead of naming
// modes.
struct TDefinicaoDoModo {
    TAppMode Modo;
    std::string_view Nome;                         // as `--mode` takes it and every output names it
    std::string_view Caption;                      // its button's
    std::string_view NomeDoBotao;                  // its button's object name
    std::span<const std::string_view> Prefixos{};  // of its tags, lower case, no dot
    TTipoDoModo Tipo;
    std::optional<TExecutavelDoModo> Executavel{};  // the package modes that back one up
    bool MostraNotas = false;                // the release notes, rather than nothing or the panel
    bool GuardaNotasSemVersoes = false;      // a mode with no release leaves the last notes shown
    std::string_view NomeDoPainel{};         // the file panel's inner panel; empty without boxes
    std::span<const TCaixaDoModo> Caixas{};  // in the order they are updated and tested
};

// Every mode, in TAppMode's order, which is also the buttons' from the left.
std::span<const TDefinicaoDoModo> TabelaDeModos();
const TDefinicaoDoModo& DefinicaoDoModo(TAppMode modo);

// The mode as technicians type it and every output names it: "sistema", "instaladores",
// "drivers", "addons", "comandas".
std::string_view NomeDoModo(TAppMode modo);

// The other way round; also takes the button's caption in lower case ("add-ons").
std::optional<TAppMode> ModoPorNome(std::string_view nome);
