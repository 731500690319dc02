#pragma once

#include "assinatura/TChavePublica.h"
#include "catalog/TAssetInfo.h"
#include "net/THttpConfig.h"

#include <filesystem>
#include <vector>

// The ticked files and their folder, copied when the job is asked for.
struct TPedidoDosArquivos {
    std::vector<TAssetInfo> Arquivos;
    std::filesystem::path Pasta;
    THttpConfig Http;
    TChavesPublicas Chaves{};  // pinned: every file must be signed by one of them
};
