#include "view/principal/TControladorDaAtualizacao.h"

#include "selfupdate/AtualizarGerenciador.h"
#include "selfupdate/BaixarBuildNova.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TIndicadorDeProgresso.h"

#include <QCoreApplication>

#include <exception>

// The self-update job's one report, from its worker: the verified build, applied on the UI
// thread while the worker waits.
class TControladorDaAtualizacao::TAvisosDaAtualizacao : public TEventosDaAtualizacao {
public:
    TAvisosDaAtualizacao(TPonteUi ponte, TControladorDaAtualizacao& controlador)
        : FPonte(std::move(ponte)), FControlador(controlador) {}

    void BuildPronta(const std::filesystem::path& novoExecutavel) override {
        FPonte.Executar([&c = FControlador, novoExecutavel] {
            try {
                c.AplicarUpdateSelf(novoExecutavel);
            } catch (const std::exception&) {
                // The script could not be written: nothing was started; keep running.
            }
        });
    }

private:
    TPonteUi FPonte;
    // Touched only inside steps, which never run once the window closes.
    TControladorDaAtualizacao& FControlador;
};

TControladorDaAtualizacao::TControladorDaAtualizacao(TRecursosDaJanela recursos,
                                                     TIndicadorDeProgresso& progresso,
                                                     TBotaoDeAcao& botao)
    : FRecursos(std::move(recursos)), FProgresso(progresso), FBotao(botao) {}

void TControladorDaAtualizacao::OfertarAtualizacao(const TBuildDoGerenciador& build) {
    if (FAtualizacaoOfertada) {
        return;
    }
    FAtualizacaoOfertada = true;
    FUrlUpdate = build.Url;
    FDigestUpdate = build.Digest;
    if (FRecursos.Mensagens.Confirmar(
            QStringLiteral("Uma nova versão do Korvane está disponível.\r\n"
                           "Deseja atualizar agora?"))) {
        RealizarUpdateSelf(FUrlUpdate);
    }
}

void TControladorDaAtualizacao::RealizarUpdateSelf(const std::string& AUrl) {
    FProgresso.DefinirStatus(QStringLiteral("Atualizando Korvane..."));
    FBotao.HabilitarBaixar(false);
    const TConfiguracao& config = FRecursos.Config;
    // Quiet on every failure: the status line keeps its text and the button stays off.
    try {
        // A client of the job's own, so the update never shares a transfer with the listing.
        FRecursos.Trabalhadores.Iniciar([ponte = FRecursos.Ponte,
                                         pedido = TPedidoDeAtualizacao{{AUrl, FDigestUpdate},
                                                                       config.Executavel,
                                                                       ConfigDaAtualizacao(config)},
                                         controlador = this](const TCancelamento& cancelamento) {
            TAvisosDaAtualizacao avisos(ponte, *controlador);
            AtualizarGerenciador(pedido, avisos, cancelamento);
        });
    } catch (const std::exception&) {
    }
}

void TControladorDaAtualizacao::AplicarUpdateSelf(const std::filesystem::path& novoExecutavel) {
    AplicarAtualizacao(FRecursos.Config.Executavel, novoExecutavel);
    QCoreApplication::quit();
}
