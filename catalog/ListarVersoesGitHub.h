#pragma once

#include "catalog/CaminhoDasReleases.h"
#include "catalog/TLeitorDePagina.h"
#include "catalog/TListagemEventos.h"

#include <string>
#include <string_view>

class THttpClient;

struct TParametrosListagem {
    std::string ApiUrl;  // may carry a path prefix, e.g. https://host/api/v3
    std::string VersaoAtual;
    TRegraDoExecutavel EhExecutavel;
    std::string Repositorio = std::string(kRepositorioDasReleases);  // owner/name
};

// Body of the listing worker: reads every page into a private catalogue and hands it over
// whole through eventos.
void ListarVersoesGitHub(THttpClient& client, const TParametrosListagem& parametros,
                         TListagemEventos& eventos);

// The text shown when the listing failed for causa, also when its client could not start.
std::string MensagemDeFalhaDaListagem(std::string_view causa);
