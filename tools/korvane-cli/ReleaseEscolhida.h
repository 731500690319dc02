#pragma once

#include "catalog/TCatalogo.h"
#include "tools/korvane-cli/OpcoesDeTransferencia.h"

#include <memory>

struct TConfiguracao;

// The release a transfer command works on, with the catalogue that owns it.
struct TReleaseEscolhida {
    std::unique_ptr<TCatalogo> Catalogo;
    const TReleaseInfo* Release = nullptr;
};

// Lists the releases as the window does. Throws std::runtime_error with the Portuguese text
// when the listing failed; a page's error is printed and the listing goes on.
std::unique_ptr<TCatalogo> ListarCatalogo(const std::string& apiUrl, const TConfiguracao& config);

// Lists the releases as the window does and takes the newest of the mode, or the one with the
// given tag. Throws std::runtime_error with the Portuguese text when there is none or the
// listing failed; a page's error is printed and the listing goes on, as in the window.
TReleaseEscolhida EscolherRelease(const TOpcoesDeTransferencia& opcoes,
                                  const TConfiguracao& config);
