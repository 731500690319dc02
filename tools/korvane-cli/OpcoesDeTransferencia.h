#pragma once

#include "catalog/TAppMode.h"
#include "platform/TConfiguracao.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The arguments of `install`, `download` and `restaurar`.
struct TOpcoesDeTransferencia {
    TAppMode Modo = TAppMode::amSistema;
    std::optional<std::string> Tag;
    std::filesystem::path Pasta;
    std::vector<std::string> Chaves;              // --match, one or more
    bool Todos = false;                           // --all: every file, instead of --match
    std::optional<std::string> CopiaDeSeguranca;  // --backup
    std::string ApiUrl;
    std::optional<std::string> Repositorio;  // --repo; none: the configured one
    bool Json = false;
    bool PermitirAnterior = false;  // --permitir-anterior
    bool Reinstalar = false;        // --reinstalar
};

// What a command takes beyond --mode, --folder, --api-url and --json.
struct TOpcoesAceitas {
    TTipoDoModo Tipo;              // --mode takes the modes of this kind
    bool SoComExecutavel = false;  // ... and only those that back an executable up
    bool Tag = true;
    bool Chaves = false;  // --match (or --all), then required
    bool CopiaDeSeguranca = false;
    bool Versoes = false;  // --permitir-anterior and --reinstalar
};

// What each command takes; its usage lists the same modes.
inline constexpr TOpcoesAceitas kOpcoesDoInstalar{
    TTipoDoModo::Pacote, false, true, false, false, true};
inline constexpr TOpcoesAceitas kOpcoesDoDownload{TTipoDoModo::Arquivos, false, true, true};
inline constexpr TOpcoesAceitas kOpcoesDoRestaurar{TTipoDoModo::Pacote, true, false, false, true};

// The names of the modes --mode takes, from the table of modes: "sistema|comandas".
std::string NomesDosModosAceitos(const TOpcoesAceitas& aceitas);
// Those of every mode, as `list --mode` takes them.
std::string NomesDeTodosOsModos();

// The keys of --match at argumentos[i], added to chaves; i then points at the last. Throws
// TErroDeUso for none or an empty one.
void LerChaves(const std::vector<std::string>& argumentos, std::size_t& i,
               std::vector<std::string>& chaves);

// Throws TErroDeUso naming the argument when an option is unknown, lacks its value, or a
// required one is missing: --mode among the modes of the kind (any case), --match or --all when
// taken. Without --folder, the window's folder: KORVANE_PASTA, else the default one.
TOpcoesDeTransferencia LerOpcoesDeTransferencia(const std::vector<std::string>& argumentos,
                                                const TOpcoesAceitas& aceitas,
                                                const TConfiguracao& config);
