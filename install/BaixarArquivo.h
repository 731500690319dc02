#pragma once

#include "install/TConteudoPublicado.h"
#include "install/TLojaDoDownload.h"
#include "install/TRetentativas.h"
#include "net/THttpClient.h"
#include "platform/TArquivoProprio.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Downloads url to destino through a temporary name in the same folder, so destino is
// replaced only by a complete 200 response whose bytes match what is published (see
// VerificarDigest) and that publicado.Conferir, when set, accepts. Both read the file through
// the handle it was written with, which renames it into place and is returned still open:
// what was checked is what the caller uses, whatever is put at either name meanwhile.
// Other statuses throw HttpStatus; on any failure the temporary file is removed and a file
// already at destino stays as it was. progresso hears this download's bytes. A connection
// that drops or stalls once bytes have come is taken up again from the bytes on disk, as
// retentativas says; only the last failure is thrown.
// With loja's folder set, a file with a published SHA-256 comes by way of the shop's cache
// (BaixarPelaLoja): checked the same way, whichever place its bytes came from.
std::unique_ptr<TArquivoProprio> BaixarArquivo(THttpClient& client, const std::string& url,
                                               const std::filesystem::path& destino,
                                               const TConteudoPublicado& publicado = {},
                                               THttpClient::TProgresso progresso = {},
                                               const TRetentativas& retentativas = {},
                                               const TLojaDoDownload& loja = {});
