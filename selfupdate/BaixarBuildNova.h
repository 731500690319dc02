#pragma once

#include "catalog/TBuildDoGerenciador.h"

#include <filesystem>

class THttpClient;
struct THttpConfig;
struct TConfiguracao;

// The self-update's own client: no User-Agent, the configured time-outs, nothing else.
THttpConfig ConfigDaAtualizacao(const TConfiguracao& config);

// Downloads the new build to tempExe. True only when a complete 200 response with a
// non-empty body arrived and, when the build publishes a SHA-256, the bytes match it.
// Quiet: any failure, a cancelled client included, gives false and leaves no tempExe.
bool BaixarBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                     const std::filesystem::path& tempExe);
