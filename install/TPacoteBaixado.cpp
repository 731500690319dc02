/*
 * Only stores the lock and the open file; the order they are released in follows from the order
 * the members are declared.
 */
#include "install/TPacoteBaixado.h"

#include "platform/TArquivoProprio.h"
#include "platform/TTravaExclusiva.h"

#include <utility>

TPacoteBaixado::TPacoteBaixado(std::unique_ptr<TTravaExclusiva> trava,
                               std::unique_ptr<TArquivoProprio> arquivo)
    : FTrava(std::move(trava)), FArquivo(std::move(arquivo)) {}

TPacoteBaixado::~TPacoteBaixado() = default;
