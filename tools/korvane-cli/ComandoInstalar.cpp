#include "tools/korvane-cli/ComandoInstalar.h"

#include "assinatura/ChavesFixadas.h"
#include "catalog/TextoJson.h"
#include "install/Caminhos.h"
#include "install/TTrabalhoDoPacote.h"
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
#include "platform/TConfiguracao.h"
#include "platform/Terminal.h"
#include "tools/korvane-cli/ReleaseEscolhida.h"
#include "tools/korvane-cli/TArquivosNaSaida.h"
#include "tools/korvane-cli/TParadaPorSinal.h"
#include "tools/korvane-cli/TSaidaDoProgresso.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/Uso.h"

#include <exception>
#include <iostream>
#include <optional>

namespace {

class TEventosDoCli : public TArquivosNaSaida<TEventosDoPacote> {
public:
    using TArquivosNaSaida::TArquivosNaSaida;

    void Instalado(const TPacoteInstalado& resultado) override {
        Terminar();
        FResultado = resultado;
    }
    void Falhou(TEtapaDoPacote, const std::string& mensagem) override { MostrarFalha(mensagem); }

    std::optional<TPacoteInstalado> FResultado;
};

std::string CaminhoJson(const std::filesystem::path& caminho) {
    return TextoJson(Utf8DeCaminho(caminho));
}

void ImprimirJson(const TOpcoesDeTransferencia& opcoes, const TReleaseInfo& release,
                  const TPacoteInstalado& resultado) {
    std::cout << "{\"mode\":" << TextoJson(opcoes.NomeDoModo)
              << ",\"tag\":" << TextoJson(release.Tag)
              << ",\"file\":" << TextoJson(release.Assets.front()->Nome)
              << ",\"package\":" << CaminhoJson(resultado.Pacote)
              << ",\"folder\":" << CaminhoJson(resultado.Pasta) << ",\"backup\":"
              << (resultado.CopiaDeSeguranca ? CaminhoJson(*resultado.CopiaDeSeguranca) : "null")
              << "}\n";
}

}  // namespace

int ComandoInstalar(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoesDeTransferencia(
        argumentos, {TAppMode::amSistema, TAppMode::amComandas}, false, config.ApiUrl);
    if (!opcoes) {
        return MostrarUso();
    }
    TSaidaDoProgresso saida(ErrosNumTerminal());
    TEventosDoCli eventos(saida);
    try {
        const TReleaseEscolhida escolhida = EscolherRelease(*opcoes, config);
        const TReleaseInfo& release = *escolhida.Release;
        if (release.Assets.empty()) {
            EscreverLinha(std::cerr, "Esta versão não contém arquivos.");
            return 1;
        }
        const TTrabalhoDoPacote trabalho(TPedidoDoPacote{
            *release.Assets.front(), PastaTemporaria(config), opcoes->Pasta, opcoes->Modo,
            ConfigHttpDoGerenciador(config, opcoes->ApiUrl), LerChavesPublicas(ChavesFixadas())});
        const TCancelamento cancelamento;
        const TParadaPorSinal parada(cancelamento);
        if (!trabalho.Executar(eventos, cancelamento) || !eventos.FResultado) {
            return 1;
        }
        if (opcoes->Json) {
            ImprimirJson(*opcoes, release, *eventos.FResultado);
        } else {
            EscreverLinha(std::cout, "Arquivo baixados com sucesso");
        }
    } catch (const std::exception& erro) {
        saida.TerminarLinha();
        EscreverLinha(std::cerr, erro.what());
        return 1;
    }
    return 0;
}
