#include "tools/korvane-cli/ComandoBaixarMarcados.h"

#include "assinatura/ChavesFixadas.h"
#include "catalog/NomeContemChave.h"
#include "catalog/TextoJson.h"
#include "install/BaixarArquivosMarcados.h"
#include "install/Caminhos.h"
#include "platform/ConfigHttp.h"
#include "platform/TConfiguracao.h"
#include "platform/Terminal.h"
#include "tools/korvane-cli/ReleaseEscolhida.h"
#include "tools/korvane-cli/TArquivosNaSaida.h"
#include "tools/korvane-cli/TParadaPorSinal.h"
#include "tools/korvane-cli/TSaidaDoProgresso.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/Uso.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

namespace {

class TEventosDoCli : public TArquivosNaSaida<TEventosDosArquivos> {
public:
    using TArquivosNaSaida::TArquivosNaSaida;

    void Concluido(const std::vector<std::filesystem::path>& gravados) override {
        Terminar();
        FGravados = gravados;
    }
    void Falhou(const std::string& mensagem) override { MostrarFalha(mensagem); }

    std::optional<std::vector<std::filesystem::path>> FGravados;
};

// Once per file, however many keys it matches, in published order.
std::vector<TAssetInfo> ArquivosQueCasam(const TReleaseInfo& release,
                                         const std::vector<std::string>& chaves) {
    std::vector<TAssetInfo> arquivos;
    for (const auto& arquivo : release.Assets) {
        if (std::any_of(chaves.begin(), chaves.end(), [&](const std::string& chave) {
                return NomeContemChave(arquivo->Nome, chave);
            })) {
            arquivos.push_back(*arquivo);
        }
    }
    return arquivos;
}

void ImprimirJson(const TOpcoesDeTransferencia& opcoes, const TReleaseInfo& release,
                  const std::vector<std::filesystem::path>& gravados) {
    std::cout << "{\"mode\":" << TextoJson(opcoes.NomeDoModo)
              << ",\"tag\":" << TextoJson(release.Tag)
              << ",\"folder\":" << TextoJson(Utf8DeCaminho(opcoes.Pasta)) << ",\"files\":[";
    for (std::size_t i = 0; i < gravados.size(); ++i) {
        std::cout << (i ? "," : "") << TextoJson(Utf8DeCaminho(gravados[i]));
    }
    std::cout << "]}\n";
}

}  // namespace

int ComandoBaixarMarcados(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoesDeTransferencia(
        argumentos, {TAppMode::amInstaladores, TAppMode::amDrivers, TAppMode::amAddons}, true,
        config.ApiUrl);
    if (!opcoes) {
        return MostrarUso();
    }
    TSaidaDoProgresso saida(ErrosNumTerminal());
    TEventosDoCli eventos(saida);
    try {
        const TReleaseEscolhida escolhida = EscolherRelease(*opcoes, config);
        const TPedidoDosArquivos pedido{
            ArquivosQueCasam(*escolhida.Release, opcoes->Chaves), opcoes->Pasta,
            ConfigHttpDoGerenciador(config, opcoes->ApiUrl), LerChavesPublicas(ChavesFixadas())};
        if (pedido.Arquivos.empty()) {
            EscreverLinha(std::cerr, "Nenhum arquivo selecionado para download.");
            return 1;
        }
        const TCancelamento cancelamento;
        const TParadaPorSinal parada(cancelamento);
        BaixarArquivosMarcados(pedido, eventos, cancelamento);
        if (!eventos.FGravados) {
            return 1;
        }
        if (opcoes->Json) {
            ImprimirJson(*opcoes, *escolhida.Release, *eventos.FGravados);
        } else {
            EscreverLinha(std::cout,
                          "Arquivos baixados com sucesso em: \n" + Utf8DeCaminho(opcoes->Pasta));
        }
    } catch (const std::exception& erro) {
        saida.TerminarLinha();
        EscreverLinha(std::cerr, erro.what());
        return 1;
    }
    return 0;
}
