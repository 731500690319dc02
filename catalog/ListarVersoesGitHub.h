#pragma once

#include "catalog/TListagemEventos.h"
#include "catalog/TPedidoDaListagem.h"
#include "net/TCancelamento.h"

// The listing job: reads every page, on a client of its own, into a private catalogue and
// hands it over whole in eventos.Terminou. A cancel fails the page on its way.
void ListarVersoesGitHub(const TPedidoDaListagem& pedido, TListagemEventos& eventos,
                         const TCancelamento& cancelamento);
