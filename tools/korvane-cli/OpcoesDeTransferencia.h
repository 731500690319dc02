#pragma once

#include "catalog/TAppMode.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// The arguments of `install` and `download`.
struct TOpcoesDeTransferencia {
    TAppMode Modo = TAppMode::amSistema;
    std::string NomeDoModo;  // as typed, e.g. "drivers"
    std::optional<std::string> Tag;
    std::filesystem::path Pasta;
    std::vector<std::string> Chaves;  // --match, one or more
    std::string ApiUrl;
    bool Json = false;
};

// None when an option is unknown, lacks its value, or a required one is missing: --mode among
// modos, --folder, and --match when comChaves.
std::optional<TOpcoesDeTransferencia> LerOpcoesDeTransferencia(
    const std::vector<std::string>& argumentos, std::initializer_list<TAppMode> modos,
    bool comChaves, std::string apiUrl);
