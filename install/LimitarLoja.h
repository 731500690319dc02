#pragma once

#include "install/EntradasDaLoja.h"
#include "install/TCacheDaLoja.h"
#include "install/TLimiteDaLoja.h"

#include <string_view>
#include <vector>

// Removes the least recently used entries until the cache holds at most limite.TamanhoMaximo
// bytes and its disk has limite.LivreMinimo free (when the system tells the free space);
// manter, the entry just written, stays whatever it costs. Returns the entries removed. An
// entry that cannot be removed is skipped; TErroDoNucleo when the folder cannot be read.
std::vector<TEntradaDaLoja> LimitarCacheDaLoja(const TCacheDaLoja& cache,
                                               const TLimiteDaLoja& limite,
                                               std::string_view manter = {});
