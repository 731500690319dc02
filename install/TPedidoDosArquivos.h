#pragma once

#include "assinatura/TChavePublica.h"
#include "catalog/TAssetInfo.h"
#include "install/TLojaDoDownload.h"
#include "net/THttpConfig.h"

#include <chrono>
#include <filesystem>
#include <vector>

// The ticked files and their folder, copied when the job is asked for.
struct TPedidoDosArquivos {
    std::vector<TAssetInfo> Arquivos;
    std::filesystem::path Pasta;
    THttpConfig Http;
    // What one second of the pauses between retries lasts; tests shorten it.
    std::chrono::milliseconds SegundoDaRetomada{1000};
    TChavesPublicas Chaves{};  // pinned: every file must be signed by one of them
    TLojaDoDownload Loja{};    // the shop cache, when one is set
};
