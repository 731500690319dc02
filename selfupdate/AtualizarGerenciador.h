#pragma once

#include "net/TCancelamento.h"
#include "selfupdate/TEventosDaAtualizacao.h"
#include "selfupdate/TPedidoDeAtualizacao.h"

#include <filesystem>

// The self-update job: downloads the new build next to the running executable and verifies
// it (BaixarBuildNova), then hands it to the front end in Terminou.
void AtualizarGerenciador(const TPedidoDeAtualizacao& pedido, TEventosDaAtualizacao& eventos,
                          const TCancelamento& cancelamento);

// Writes the swap script next to executavel and starts it. Throws when novoExecutavel is
// missing or the script cannot be written; then nothing is started.
void AplicarAtualizacao(const std::filesystem::path& executavel,
                        const std::filesystem::path& novoExecutavel);
