#pragma once

#include "catalog/TCatalogo.h"
#include "catalog/TLeitorDePagina.h"
#include "catalog/TListagemEventos.h"
#include "catalog/TPedidoDaListagem.h"

#include <exception>
#include <memory>
#include <optional>

// A new saved copy of the pages the reader is given (pedido.ListaSalva; none: nothing is
// copied). Concluir keeps the copy when the list came whole; Descartar drops it when a page
// was refused or lost.
class TCopiaDaListagem {
public:
    TCopiaDaListagem(const TPedidoDaListagem& pedido, TLeitorDePagina& leitor);
    ~TCopiaDaListagem();
    TCopiaDaListagem(const TCopiaDaListagem&) = delete;
    TCopiaDaListagem& operator=(const TCopiaDaListagem&) = delete;

    void Concluir();
    void Descartar() { FCopia.reset(); }

private:
    void Abandonar(const std::exception& falha);

    const TListaSalva* FListaSalva;
    TLeitorDePagina& FLeitor;
    std::unique_ptr<TCopiaDaLista> FCopia;
};

// Whether falha, which ended a listing that had read catalogo, means the release service could
// not be reached: the network failed on the first page (not an HTTP status, not a cancel).
bool ServicoInalcancavel(const std::exception& falha, const TCatalogo& catalogo);

// Lists from pedido's saved copy as from the service: the same reader and checks; the result
// holds the catalogue, sorted, when the list was saved, and the build only if the saved list
// may offer it. None when there is no copy or it is refused (told to the saved list's
// Registrar).
std::optional<TResultadoDaListagem> ListarDaListaSalva(const TPedidoDaListagem& pedido);
