#pragma once

#include "install/TEventosDosArquivos.h"
#include "install/TPedidoDosArquivos.h"
#include "net/TCancelamento.h"

// The ticked-files job: creates the folder, then fetches each file into it in order and stops
// at the first failure, so the files after it are never requested. Files already saved stay.
// A file already in the folder as published (ArquivoJaAtualizado) is not requested again.
void BaixarArquivosMarcados(const TPedidoDosArquivos& pedido, TEventosDosArquivos& eventos,
                            const TCancelamento& cancelamento);
