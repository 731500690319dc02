#pragma once

#include "catalog/TCatalogo.h"
#include "catalog/TLeitorDePagina.h"
#include "catalog/TListagemEventos.h"
#include "catalog/TPedidoDaListagem.h"

#include <exception>
#include <memory>
#include <string>

// The listing's events, passed on, while each page the reader is given also goes to a new
// saved copy (pedido.ListaSalva; none: nothing is copied). Concluir keeps the copy when the
// list came whole, with no page refused or lost.
class TCopiaDaListagem : public TListagemEventos {
public:
    TCopiaDaListagem(const TPedidoDaListagem& pedido, TLeitorDePagina& leitor,
                     TListagemEventos& eventos);
    ~TCopiaDaListagem() override;

    void Falhou(const std::string& texto) override;
    void ErroDePagina(const std::string& mensagem, bool limiteAtingido) override;
    void NovaVersao(const TBuildDoGerenciador& build) override;
    void CatalogoPronto(std::unique_ptr<TCatalogo> catalogo) override;
    void ListaSalvaUsada(const std::string& aviso) override;
    void LidasAntesDaFalha(std::unique_ptr<TCatalogo> parcial) override;

    void Concluir();

private:
    void Abandonar(const std::exception& falha);

    const TListaSalva* FListaSalva;
    TLeitorDePagina& FLeitor;
    TListagemEventos& FEventos;
    std::unique_ptr<TCopiaDaLista> FCopia;
};

// Whether falha, which ended a listing that had read catalogo, means the release service could
// not be reached: the network failed on the first page (not an HTTP status, not a cancel).
bool ServicoInalcancavel(const std::exception& falha, const TCatalogo& catalogo);

// Lists from pedido's saved copy as from the service: the same reader and checks, then
// ListaSalvaUsada with its time, NovaVersao only for a build the saved list may offer, and
// CatalogoPronto. False, with nothing reported, when there is no copy or it is refused (told
// to the saved list's Registrar).
bool ListarDaListaSalva(const TPedidoDaListagem& pedido, TListagemEventos& eventos);
