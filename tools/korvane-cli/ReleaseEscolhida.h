#pragma once

#include "catalog/TCatalogo.h"
#include "tools/korvane-cli/OpcoesDeTransferencia.h"

#include "platform/TConfiguracao.h"

#include <memory>

// The release a transfer command works on, with the catalogue that owns it.
struct TReleaseEscolhida {
    std::unique_ptr<TCatalogo> Catalogo;
    const TReleaseInfo* Release = nullptr;
};

// Lists the releases as the window does. Throws std::runtime_error with the Portuguese text
// when the listing failed; a page's error is printed and the listing goes on.
std::unique_ptr<TCatalogo> ListarCatalogo(const std::string& apiUrl, const TConfiguracao& config);

// Lists the releases as the window does and takes the newest of the mode, or the one with the
// given tag, in opcoes' repository when it names one. Throws std::runtime_error with the
// Portuguese text when there is none (a page's error, when the list ended on one) or the
// listing failed; a page's error is printed and the listing goes on, as in the window.
TReleaseEscolhida EscolherRelease(const TOpcoesDeTransferencia& opcoes, TConfiguracao config);
