#pragma once

#include "install/EntradasDaLoja.h"
#include "install/TCacheDaLoja.h"
#include "platform/TConfiguracao.h"
#include "tools/korvane-cli/TEscritorJson.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// `cache baixar|status|limpar ...`: the shop cache's commands, each in its own file.
int ComandoCache(const std::vector<std::string>& argumentos);
int ComandoCacheBaixar(const std::vector<std::string>& argumentos);
int ComandoCacheStatus(const std::vector<std::string>& argumentos);
int ComandoCacheLimpar(const std::vector<std::string>& argumentos);

// The folder of --cache, else KORVANE_CACHE_DA_LOJA's; TErroDeUso when neither names one.
std::filesystem::path PastaDaCache(const std::optional<std::string>& opcao,
                                   const TConfiguracao& config);

// What an entry is, as the cache's saved lists tell by its SHA-256.
struct TNomeDaEntrada {
    std::string Arquivo;
    std::string Tag;
};
std::map<std::string, TNomeDaEntrada> NomesDasEntradas(const TCacheDaLoja& cache);

// One entry as the commands' JSON writes it: sha256, file and release (null when no saved
// list names it), size, signed and lastUse (UTC, ISO 8601).
void EscreverEntradaEmJson(TEscritorJson& json, const TEntradaDaLoja& entrada,
                           const std::map<std::string, TNomeDaEntrada>& nomes);
// The entry's file name for a person: the saved list's, else its SHA-256 cut short.
std::string NomeParaMostrar(const TEntradaDaLoja& entrada,
                            const std::map<std::string, TNomeDaEntrada>& nomes);
// "14:32 de 17/12/2026", local time.
std::string HoraParaMostrar(std::filesystem::file_time_type hora);
