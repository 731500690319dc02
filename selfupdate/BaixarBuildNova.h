#pragma once

#include "assinatura/TChavePublica.h"
#include "catalog/TBuildDoGerenciador.h"
#include "install/TLojaDoDownload.h"
#include "install/TRetentativas.h"
#include "net/THttpClient.h"

#include <filesystem>

// Downloads the new build to tempExe, to be run: with no key pinned, only a build that
// publishes a SHA-256 is downloaded, and it must match; with keys pinned, its signature must
// verify with one of them and name the build's tag, and it stays beside tempExe
// (CaminhoDaAssinaturaDaBuildNova) for the swap to check again. A complete 200 response with a
// non-empty body is required either way. Throws std::runtime_error with the cause otherwise, and
// leaves neither file. A dropped connection is taken up again as any download's is; progresso hears
// the build's bytes; loja, the shop cache it may come from.
void BaixarBuildNova(THttpClient& client, const TBuildDoGerenciador& build,
                     const std::filesystem::path& tempExe, const TChavesPublicas& chaves = {},
                     const TRetentativas& retentativas = {}, THttpClient::TProgresso progresso = {},
                     const TLojaDoDownload& loja = {});
