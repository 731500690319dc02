#include "view/principal/TPagePrincipal.h"

#include "selfupdate/AtualizarGerenciador.h"
#include "selfupdate/BaixarBuildNova.h"

#include <QCoreApplication>

#include <exception>

// The self-update job's reports, from its worker: the verified build, applied on the UI
// thread while the worker waits, or why nothing was applied.
class TPagePrincipal::TAvisosDaAtualizacao : public TEventosDaAtualizacao {
public:
    TAvisosDaAtualizacao(TPonteUi ponte, TPagePrincipal& janela)
        : FPonte(std::move(ponte)), FJanela(janela) {}

    void BuildPronta(const std::filesystem::path& novoExecutavel) override {
        FPonte.Executar([&janela = FJanela, novoExecutavel] {
            try {
                janela.AplicarUpdateSelf(novoExecutavel);
            } catch (const std::exception& erro) {
                // The script could not be written: nothing was started; keep running.
                janela.MostrarFalhaDaAtualizacao(QString::fromStdString(erro.what()));
            }
        });
    }

    void AtualizacaoFalhou(const std::string& mensagem) override {
        FPonte.Executar([&janela = FJanela, causa = QString::fromStdString(mensagem)] {
            janela.MostrarFalhaDaAtualizacao(causa);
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
    FBuildUpdate = build;
    if (FMensagens->Confirmar(QStringLiteral("Uma nova versão do Korvane está disponível.\r\n"
                                             "Deseja atualizar agora?"))) {
        RealizarUpdateSelf(FUrlUpdate);
    }
}

void TPagePrincipal::RealizarUpdateSelf(const std::string& AUrl) {
    DefinirStatus(QStringLiteral("Atualizando Korvane..."));
    HabilitarBaixar(false);
    TBuildDoGerenciador build = FBuildUpdate;
    build.Url = AUrl;
    try {
        // A client of the job's own, so the update never shares a transfer with the listing.
        IniciarTrabalho([ponte = FPonte,
                         pedido = TPedidoDeAtualizacao{std::move(build), FConfig.Executavel,
                                                       ConfigDaAtualizacao(FConfig), FChaves},
                         this](const TCancelamento& cancelamento) {
            TAvisosDaAtualizacao avisos(ponte, *this);
            AtualizarGerenciador(pedido, avisos, cancelamento);
        });
    } catch (const std::exception& erro) {
        MostrarFalhaDaAtualizacao(QString::fromStdString(erro.what()));
    }
}

void TPagePrincipal::MostrarFalhaDaAtualizacao(const QString& causa) {
    DefinirStatus(QStringLiteral("Aguardando ação"));
    HabilitarBaixar(true);
    FMensagens->Informar(QStringLiteral("Erro ao atualizar o Korvane: ") + causa);
}

void TPagePrincipal::AplicarUpdateSelf(const std::filesystem::path& novoExecutavel) {
    AplicarAtualizacao(FConfig.Executavel, novoExecutavel);
    QCoreApplication::quit();
}
