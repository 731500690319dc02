#pragma once

#include "install/TConteudoPublicado.h"
#include "install/TLojaDoDownload.h"
#include "net/THttpClient.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

class TArquivoProprio;

// The download from the release service, as BaixarArquivo makes it.
using TBaixarDoServico = std::function<std::unique_ptr<TArquivoProprio>()>;

// destino's published file (kept under hex) by way of the shop's cache: its entry, copied to
// destino's temporary and checked there as a download is (digest, then publicado.Conferir),
// then renamed into place through that handle. An entry that is not a regular file or fails
// the digest is discarded; anything wrong with the cache is one line in the support log and
// the file comes from baixar. Before baixar a claim is taken, so computers that start
// together download once: the others wait for the entry (loja.AoAguardar), a claim left
// unrefreshed for Vencimento is taken over, and nobody waits past EsperaMaxima. A file baixar
// brings is then copied into the cache. The client only says whether the job was cancelled.
std::unique_ptr<TArquivoProprio> BaixarPelaLoja(const TLojaDoDownload& loja, std::string_view hex,
                                                const std::filesystem::path& destino,
                                                const TConteudoPublicado& publicado,
                                                const THttpClient& client,
                                                const THttpClient::TProgresso& progresso,
                                                const TBaixarDoServico& baixar);
