#pragma once

#include "catalog/CaminhoDasReleases.h"
#include "catalog/TLeitorDePagina.h"
#include "catalog/TListaSalva.h"
#include "net/THttpConfig.h"

#include <memory>
#include <string>

// Everything the listing needs, fixed when it is asked for.
struct TPedidoDaListagem {
    std::string ApiUrl;  // may carry a path prefix, e.g. https://host/api/v3
    std::string VersaoAtual;
    TRegraDoExecutavel EhExecutavel;
    std::string Repositorio = std::string(kRepositorioDasReleases);  // owner/name
    THttpConfig Http{};
    // Keeps each whole list and stands in for the service when it cannot be reached; none:
    // nothing is kept.
    std::shared_ptr<const TListaSalva> ListaSalva{};
};
