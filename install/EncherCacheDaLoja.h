#pragma once

#include "assinatura/TChavePublica.h"
#include "catalog/TAssetInfo.h"
#include "install/TEventosDeArquivo.h"
#include "install/TLojaDoDownload.h"
#include "net/TCancelamento.h"
#include "net/TEventosDoTrabalho.h"
#include "net/THttpConfig.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// The files to put into a shop's cache ahead of time, copied when the job is asked for.
struct TPedidoDaCache {
    std::vector<TAssetInfo> Arquivos;  // each with a published SHA-256
    TLojaDoDownload Loja;              // Pasta: the cache to fill
    // Where each file lands on its way (a folder of ours inside it, removed at the end).
    std::filesystem::path PastaTemporaria;
    THttpConfig Http;
    std::chrono::milliseconds SegundoDaRetomada{1000};
    TChavesPublicas Chaves{};  // pinned: every file must be signed by one of them
};

class TEventosDaCache : public TEventosDeArquivo {
public:
    // After ArquivoIniciado: the file is in the cache, checked; jaEstava when it was there
    // before (then copied out and checked, not downloaded).
    virtual void ArquivoNaCache(const TAssetInfo& arquivo, const std::string& hex,
                                bool jaEstava) = 0;
    virtual void Terminou(const TResultadoDoTrabalho& resultado) = 0;
};

// Puts each file into the cache as a download that goes through it does: from the cache when a
// good entry is there, else from the release service, checked, then copied in. Nothing is
// written outside the cache but our own temporary folder. A file that did not end up in the
// cache (the cache refused it) fails the job.
void EncherCacheDaLoja(const TPedidoDaCache& pedido, TEventosDaCache& eventos,
                       const TCancelamento& cancelamento);
