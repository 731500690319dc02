#include "selfupdate/AtualizarGerenciador.h"

#include "net/THttpClient.h"
#include "platform/ScriptDeAtualizacao.h"
#include "selfupdate/BaixarBuildNova.h"

#include <exception>
#include <stdexcept>

void AtualizarGerenciador(const TPedidoDeAtualizacao& pedido, TEventosDaAtualizacao& eventos,
                          const TCancelamento& cancelamento) {
    if (pedido.Executavel.empty()) {
        return;
    }
    std::filesystem::path novo;
    try {
        THttpClient client(pedido.Http);
        const auto vigia = cancelamento.Vigiar(client);
        novo = CaminhoTemporarioDoExecutavel(pedido.Executavel);
        if (!BaixarBuildNova(client, pedido.Build, novo)) {
            return;
        }
    } catch (const std::exception&) {
        return;  // quiet, as every other failure of the self-update
    }
    eventos.BuildPronta(novo);
}

void AplicarAtualizacao(const std::filesystem::path& executavel,
                        const std::filesystem::path& novoExecutavel) {
    if (!std::filesystem::exists(novoExecutavel)) {
        throw std::runtime_error("A nova versão não foi encontrada.");
    }
    IniciarScriptDeAtualizacao(EscreverScriptDeAtualizacao(executavel));
}
