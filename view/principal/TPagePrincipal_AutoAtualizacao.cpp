#include "view/principal/TPagePrincipal.h"

#include "selfupdate/AtualizarGerenciador.h"
#include "selfupdate/BaixarBuildNova.h"

#include <QCoreApplication>

#include <exception>

// The self-update job's one report, from its worker: the verified build, applied on the UI
// thread while the worker waits.
class TPagePrincipal::TAvisosDaAtualizacao : public TEventosDaAtualizacao {
public:
    TAvisosDaAtualizacao(TPonteUi ponte, TPagePrincipal& janela)
        : FPonte(std::move(ponte)), FJanela(janela) {}

    void BuildPronta(const std::filesystem::path& novoExecutavel) override {
        FPonte.Executar([&janela = FJanela, novoExecutavel] {
            try {
                janela.AplicarUpdateSelf(novoExecutavel);
            } catch (const std::exception&) {
                // The script could not be written: nothing was started; keep running.
            }
        });
    }

private:
    TPonteUi FPonte;
    TPagePrincipal& FJanela;  // touched only inside steps, which never run once it closes
};

void TPagePrincipal::OfertarAtualizacao(const TBuildDoGerenciador& build) {
    if (FAtualizacaoOfertada) {
        return;
    }
    FAtualizacaoOfertada = true;
    FUrlUpdate = build.Url;
    FDigestUpdate = build.Digest;
    if (FMensagens->Confirmar(QStringLiteral("Uma nova versão do Korvane está disponível.\r\n"
                                             "Deseja atualizar agora?"))) {
        RealizarUpdateSelf(FUrlUpdate);
    }
}

void TPagePrincipal::RealizarUpdateSelf(const std::string& AUrl) {
    DefinirStatus(QStringLiteral("Atualizando Korvane..."));
    HabilitarBaixar(false);
    // Quiet on every failure: the status line keeps its text and the button stays off.
    try {
        // A client of the job's own, so the update never shares a transfer with the listing.
        IniciarTrabalho([ponte = FPonte,
                         pedido = TPedidoDeAtualizacao{{AUrl, FDigestUpdate},
                                                       FConfig.Executavel,
                                                       ConfigDaAtualizacao(FConfig)},
                         this](const TCancelamento& cancelamento) {
            TAvisosDaAtualizacao avisos(ponte, *this);
            AtualizarGerenciador(pedido, avisos, cancelamento);
        });
    } catch (const std::exception&) {
    }
}

void TPagePrincipal::AplicarUpdateSelf(const std::filesystem::path& novoExecutavel) {
    AplicarAtualizacao(FConfig.Executavel, novoExecutavel);
    QCoreApplication::quit();
}
