#include "selfupdate/AtualizarGerenciador.h"

#include "net/THttpClient.h"
#include "platform/Processo.h"
#include "platform/ScriptDeAtualizacao.h"
#include "selfupdate/BaixarBuildNova.h"

#include <exception>
#include <stdexcept>

void AtualizarGerenciador(const TPedidoDeAtualizacao& pedido, TEventosDaAtualizacao& eventos,
                          const TCancelamento& cancelamento) {
    std::filesystem::path novo;
    try {
        if (pedido.Executavel.empty()) {
            throw std::runtime_error("Não foi possível obter o caminho do programa.");
        }
        THttpClient client(pedido.Http);
        const auto vigia = cancelamento.Vigiar(client);
        novo = CaminhoTemporarioDoExecutavel(pedido.Executavel);
        BaixarBuildNova(client, pedido.Build, novo, pedido.Chaves);
    } catch (const std::exception& erro) {
        if (!cancelamento.Cancelado()) {
            eventos.AtualizacaoFalhou(erro.what());
        }
        return;
    }
    eventos.BuildPronta(novo);
}

void AplicarAtualizacao(const std::filesystem::path& executavel,
                        const std::filesystem::path& novoExecutavel) {
    if (!std::filesystem::exists(novoExecutavel)) {
        throw std::runtime_error("A nova versão não foi encontrada.");
    }
    IniciarScriptDeAtualizacao(EscreverScriptDeAtualizacao(executavel, IdDoProcessoAtual()));
}
