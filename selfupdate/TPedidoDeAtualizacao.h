#pragma once

#include "assinatura/TChavePublica.h"
#include "catalog/TBuildDoGerenciador.h"
#include "install/TLojaDoDownload.h"
#include "net/THttpConfig.h"

#include <filesystem>

struct TPedidoDeAtualizacao {
    TBuildDoGerenciador Build;
    std::filesystem::path Executavel;  // the running program; empty when the system cannot tell
    THttpConfig Http;
    TChavesPublicas Chaves{};  // pinned: the build must be signed by one of them, for its tag
    TLojaDoDownload Loja{};    // the shop cache, when one is set
};
