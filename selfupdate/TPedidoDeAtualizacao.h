#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "net/THttpConfig.h"

#include <filesystem>

struct TPedidoDeAtualizacao {
    TBuildDoGerenciador Build;
    std::filesystem::path Executavel;  // the running program; empty when the system cannot tell
    THttpConfig Http;
};
