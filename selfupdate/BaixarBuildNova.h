#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "install/TRetentativas.h"

#include <filesystem>

class THttpClient;
struct THttpConfig;
struct TConfiguracao;

// The self-update's own client: no User-Agent, the configured time-outs, nothing else.
THttpConfig ConfigDaAtualizacao(const TConfiguracao& config);

// Downloads the new build to tempExe. True only when the build publishes a SHA-256 and a
// complete 200 response with a non-empty body matching it arrived; without a SHA-256
// nothing is downloaded.
// Quiet: any failure, a cancelled client included, gives false and leaves no tempExe. A
// dropped connection is taken up again as any download's is.
bool BaixarBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                     const std::filesystem::path& tempExe, const TRetentativas& retentativas = {});
