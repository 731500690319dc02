#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "catalog/TCatalogo.h"
#include "net/TEventosDoTrabalho.h"

#include <memory>
#include <string>

// The listing's reports. The window runs each on its UI thread while the listing waits.
class TListagemEventos : public TEventosDoTrabalho {
public:
    // limiteAtingido: the service refused for the hourly request limit, said in the message.
    virtual void ErroDePagina(const std::string& mensagem, bool limiteAtingido) = 0;
    virtual void NovaVersao(const TBuildDoGerenciador& build) = 0;
    virtual void CatalogoPronto(std::unique_ptr<TCatalogo> catalogo) = 0;
    // Just before CatalogoPronto, when the service could not be reached and the catalogue is
    // the saved list's: aviso says so, with the time it was saved.
    virtual void ListaSalvaUsada(const std::string& aviso) { (void)aviso; }
    // Just before Falhou: the releases read until then, unsorted. Front ends that keep none
    // may ignore them.
    virtual void LidasAntesDaFalha(std::unique_ptr<TCatalogo> parcial) { (void)parcial; }
};
