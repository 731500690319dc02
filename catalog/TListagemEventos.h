#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "catalog/TCatalogo.h"

#include <memory>
#include <string>

// The listing's four reports. The window runs each on its UI thread while the listing waits.
class TListagemEventos {
public:
    virtual ~TListagemEventos() = default;

    // limiteAtingido: the service refused for the hourly request limit, said in the message.
    virtual void ErroDePagina(const std::string& mensagem, bool limiteAtingido) = 0;
    virtual void NovaVersao(const TBuildDoGerenciador& build) = 0;
    virtual void CatalogoPronto(std::unique_ptr<TCatalogo> catalogo) = 0;
    // The releases read before the failure come along, unsorted.
    virtual void Falha(const std::string& mensagem, std::unique_ptr<TCatalogo> parcial) = 0;
};
