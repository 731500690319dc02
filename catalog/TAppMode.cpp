/*
 * Holds the single static table of modes and the lookups over it. Each row points at constant
 * arrays of tag prefixes and panel boxes defined here, so the spans in the table stay valid for
 * the whole run. Rows are listed in TAppMode's order, and DefinicaoDoModo relies on that order
 * when it indexes the table by the enum's value.
 */
#include "catalog/TAppMode.h"

#include "net/TextoAscii.h"

#include <array>

namespace {

constexpr std::string_view kPrefixosDosInstaladores[] = {"instaladores"};
constexpr std::string_view kPrefixosDosDrivers[] = {"drivers"};
// All three spellings lead to the add-on mode. ExtrairVersaoDaTag strips whichever of them is
// followed directly by a dot, so "addons.1" and "addon.1" both yield "1".
constexpr std::string_view kPrefixosDosAddons[] = {"add-ons", "addons", "addon"};
constexpr std::string_view kPrefixosDasComandas[] = {"comandas"};

constexpr TCaixaDoModo kCaixasDosInstaladores[] = {
    {"chkInstaladorServer", "InstaladorTervaloServer.exe", "InstaladorTervaloServer.exe", 0, 0,
     327},
    {"chkInstaladorTerminal", "InstaladorTervaloTerminal.exe", "InstaladorTervaloTerminal.exe", 0,
     1, 327},
};

// Caption and key differ for the first two drivers: the boxes match the published download names,
// not the labels the user reads.
constexpr TCaixaDoModo kCaixasDosDrivers[] = {
    {"chkEpsonTmT20", "DriverEpsonTmT20.zip", "driver-epson-tm-t20-tm-t20x.zip", 0, 0, 193},
    {"chkBematechMp4200", "DriverBematechMp4200.zip", "driver-bematech-mp-4200.zip", 0, 1, 221},
    {"chkDriver3", "Driver3.exe", "Driver3.exe", 0, 2, 180},
    {"chkDriver4", "Driver4.exe", "Driver4.exe", 1, 0, 193},
    {"chkDriver5", "Driver5.exe", "Driver5.exe", 1, 1, 221},
    {"chkDriver6", "Driver6.exe", "Driver6.exe", 1, 2, 180},
};

// The add-on keys carry no extension, so any packaging of the module matches.
constexpr TCaixaDoModo kCaixasDosAddons[] = {
    {"chkSpoolerDesk", "SpoolerDesk.exe", "SpoolerDesk", 0, 1, 168},
    {"chkBibliox", "Bibliox.zip", "Bibliox", 0, 2, 80},
    {"chkModelos", "Modelos.zip", "Modelos", 0, 3, 111},
    {"chkTemplates", "TemplatesPlus.zip", "Templates", 0, 4, 104},
    {"chkFiadex", "Fiadex.exe", "Fiadex", 0, 0, 129},
    {"chkTintaro", "Tintaro.zip", "Tintaro", 1, 0, 129},
    {"chkAcessoIni", "Acesso.ini", "Acesso.ini", 1, 1, 100},
};

// The table needs one row per enum value, at the enum's own index. The sistema row has no
// prefixes, so a tag falls to it only by matching no other mode.
constexpr std::array<TDefinicaoDoModo, 5> kModos = {{
    {.Modo = TAppMode::amSistema,
     .Nome = "sistema",
     .Caption = "SISTEMA",
     .NomeDoBotao = "btnModeSystem",
     .Tipo = TTipoDoModo::Pacote,
     .Executavel = TExecutavelDoModo{"Tervalo.exe", "Tervalo_"},
     .MostraNotas = true,
     .GuardaNotasSemVersoes = true},
    {.Modo = TAppMode::amInstaladores,
     .Nome = "instaladores",
     .Caption = "INSTALADORES",
     .NomeDoBotao = "btnInstaladores",
     .Prefixos = kPrefixosDosInstaladores,
     .Tipo = TTipoDoModo::Arquivos,
     .NomeDoPainel = "pnlInstaladoresFiles",
     .Caixas = kCaixasDosInstaladores},
    {.Modo = TAppMode::amDrivers,
     .Nome = "drivers",
     .Caption = "DRIVERS",
     .NomeDoBotao = "btnDrivers",
     .Prefixos = kPrefixosDosDrivers,
     .Tipo = TTipoDoModo::Arquivos,
     .NomeDoPainel = "pnlDriversFiles",
     .Caixas = kCaixasDosDrivers},
    {.Modo = TAppMode::amAddons,
     .Nome = "addons",
     .Caption = "ADD-ONS",
     .NomeDoBotao = "btnModeAddons",
     .Prefixos = kPrefixosDosAddons,
     .Tipo = TTipoDoModo::Arquivos,
     .NomeDoPainel = "pnlAddonFiles",
     .Caixas = kCaixasDosAddons},
    {.Modo = TAppMode::amComandas,
     .Nome = "comandas",
     .Caption = "COMANDAS",
     .NomeDoBotao = "btnComandas",
     .Prefixos = kPrefixosDasComandas,
     .Tipo = TTipoDoModo::Pacote,
     .Executavel = TExecutavelDoModo{"Server.exe", "Server_"},
     .MostraNotas = true},
}};

}  // namespace

std::span<const TDefinicaoDoModo> TabelaDeModos() {
    return kModos;
}

const TDefinicaoDoModo& DefinicaoDoModo(TAppMode modo) {
    // at throws std::out_of_range for a value outside the table instead of reading past its end.
    return kModos.at(static_cast<std::size_t>(modo));
}

std::string_view NomeDoModo(TAppMode modo) {
    return DefinicaoDoModo(modo).Nome;
}

std::optional<TAppMode> ModoPorNome(std::string_view nome) {
    for (const TDefinicaoDoModo& modo : kModos) {
        // The comparison is exact, so nome must already be lower case: "add-ons" matches the
        // lowered caption "ADD-ONS", while "Drivers" matches nothing.
        if (modo.Nome == nome || MinusculasAscii(modo.Caption) == nome) {
            return modo.Modo;
        }
    }
    return std::nullopt;
}
