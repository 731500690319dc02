#pragma once

#include "catalog/TListagemEventos.h"
#include "catalog/TPedidoDaListagem.h"
#include "net/TCancelamento.h"

#include <string>
#include <string_view>

// The listing job: reads every page, on a client of its own, into a private catalogue and
// hands it over whole through eventos. A cancel fails the page on its way.
void ListarVersoesGitHub(const TPedidoDaListagem& pedido, TListagemEventos& eventos,
                         const TCancelamento& cancelamento);

// The text shown when the listing failed for causa, also when its client could not start.
std::string MensagemDeFalhaDaListagem(std::string_view causa);
