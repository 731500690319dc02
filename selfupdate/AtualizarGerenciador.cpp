/*
 * Runs the self-update job and later applies its result. AtualizarGerenciador downloads and checks
 * the new build into a temporary path beside the executable. It catches std::exception and reports
 * success, cancellation or failure in one Terminou call, unless ArquivoIniciado declines first.
 * AplicarAtualizacao is then called with NovoExecutavel and starts the swap script with the
 * current process id.
 */
#include "selfupdate/AtualizarGerenciador.h"

#include "install/RetentativasDoTrabalho.h"
#include "net/TErroDoNucleo.h"
#include "net/THttpClient.h"
#include "platform/Processo.h"
#include "platform/ScriptDeAtualizacao.h"
#include "selfupdate/BaixarBuildNova.h"

#include <cstdint>
#include <exception>

void AtualizarGerenciador(const TPedidoDeAtualizacao& pedido, TEventosDaAtualizacao& eventos,
                          const TCancelamento& cancelamento) {
    TResultadoDaAtualizacao resultado;
    try {
        if (pedido.Executavel.empty()) {
            throw TErroDoNucleo(TCodigoDaFalha::CaminhoDoProgramaDesconhecido);
        }
        THttpClient client(pedido.Http);
        // The returned guard is held for the whole download, tying cancellation to this client.
        const auto vigia = cancelamento.Vigiar(client);
        // A false return ends the job without calling Terminou.
        if (!eventos.ArquivoIniciado(pedido.Build.Nome, 1, 1)) {
            return;
        }
        const auto novo = CaminhoTemporarioDoExecutavel(pedido.Executavel);
        BaixarBuildNova(
            client, pedido.Build, novo, pedido.Chaves,
            RetentativasDoTrabalho(eventos, TRetentativas().Segundo),
            [&eventos](std::int64_t total, std::int64_t lidos) { eventos.Progresso(total, lidos); },
            LojaDoTrabalho(pedido.Loja, eventos));
        resultado.NovoExecutavel = novo;
    } catch (const std::exception& erro) {
        // A failure that follows a cancellation is reported as Cancelado, so Falha is never set
        // for a cancelled job.
        if (cancelamento.Cancelado()) {
            resultado.Cancelado = true;
        } else {
            resultado.Falha = FalhaDe(erro);
        }
    }
    eventos.Terminou(resultado);
}

void AplicarAtualizacao(const std::filesystem::path& executavel,
                        const std::filesystem::path& novoExecutavel) {
    if (!std::filesystem::exists(novoExecutavel)) {
        throw TErroDoNucleo(TCodigoDaFalha::BuildNovaNaoEncontrada);
    }
    // The new build's file must already exist, or nothing is written or started.
    IniciarScriptDeAtualizacao(EscreverScriptDeAtualizacao(executavel, IdDoProcessoAtual()));
}
