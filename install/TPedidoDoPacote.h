#pragma once

#include "assinatura/TChavePublica.h"
#include "catalog/TAppMode.h"
#include "catalog/TAssetInfo.h"
#include "install/TLojaDoDownload.h"
#include "net/THttpConfig.h"

#include <chrono>
#include <filesystem>

// Everything the package job needs, fixed when it is asked for: what the user clicks later
// changes none of it.
struct TPedidoDoPacote {
    TAssetInfo Arquivo;  // the release's first file
    std::filesystem::path PastaTemporaria;
    std::filesystem::path Pasta;  // the installation folder
    TAppMode Modo = TAppMode::amSistema;
    THttpConfig Http;
    // What one second of the pauses between retries lasts; tests shorten it.
    std::chrono::milliseconds SegundoDaRetomada{1000};
    TChavesPublicas Chaves{};  // pinned: the package must be signed by one of them
    TLojaDoDownload Loja{};    // the shop cache, when one is set
};
