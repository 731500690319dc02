/*
 * Runs the download and installation of one package file for the release chosen in the list.
 * BaixarVersaoSelecionada checks the choice, resets the bar and disables the button, then sends
 * the multi-file modes to BaixarArquivosMultiplos and the rest to BaixarPacote. BaixarPacote
 * stores the press in FRegistroDaPressao, builds the job in FPacote and runs its download on a
 * worker. A successful download posts OnDownloadFinish, which installs on the UI thread.
 * TAvisosDoPacote turns the job's events into UI steps, and each outcome reaches the support log
 * through RegistrarFim.
 */
#include "view/principal/TPagePrincipal.h"

#include "install/Caminhos.h"
#include "install/TFiltroDeProgresso.h"
#include "install/TTrabalhoDoPacote.h"
#include "platform/Pastas.h"
#include "platform/TRegistroDeSuporte.h"

#include <QComboBox>
#include <QCoreApplication>

#include <chrono>
#include <exception>

// The package job's reports. The download's come from the worker and wait for their step;
// the installation's come on the UI thread, where Executar runs them at once.
class TPagePrincipal::TAvisosDoPacote : public TEventosDoPacote {
public:
    TAvisosDoPacote(TPonteUi ponte, TPagePrincipal& janela)
        : FPonte(std::move(ponte)), FJanela(janela) {}

    // The filter is reset per file so the first report of each file passes; the value returned is
    // what Executar gives back for the status step.
    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        FFiltro.Reiniciar();
        // Worded as the ticked files are: the package is one file of one.
        const QString texto =
            QStringLiteral("Baixando %1 (%2/%3)")
                .arg(QString::fromStdString(nome), QString::number(numero), QString::number(total));
        return FPonte.Executar([&janela = FJanela, texto] { janela.DefinirStatus(texto); });
    }

    // Only reports the filter lets through cross to the UI thread.
    void Progresso(std::int64_t total, std::int64_t lidos) override {
        if (FFiltro.Passa(total, lidos)) {
            FPonte.Executar(
                [&janela = FJanela, total, lidos] { janela.OnDownloadProgress(total, lidos); });
        }
    }

    void Instalado(const TPacoteInstalado& resultado) override {
        // Only the backup path is captured; its file name, or an empty string when there is none,
        // goes to the log.
        FPonte.Executar([&janela = FJanela, copia = resultado.CopiaDeSeguranca] {
            janela.RegistrarFim("ok", copia ? Utf8DeCaminho(copia->filename()) : std::string());
            janela.DefinirStatus(QStringLiteral("Concluído!"));
            janela.DefinirCaptionBaixar(QStringLiteral("Pronto!"));
            janela.HabilitarBaixar(true);
        });
    }

    void Falhou(TEtapaDoPacote etapa, const std::string& mensagem) override {
        FPonte.Executar([&janela = FJanela, etapa, texto = QString::fromStdString(mensagem)] {
            janela.MostrarFalhaDoPacote(etapa, texto);
        });
    }

private:
    TPonteUi FPonte;
    TPagePrincipal& FJanela;  // touched only inside steps, which never run once it closes
    TFiltroDeProgresso FFiltro;
};

void TPagePrincipal::lblBaixarClick() {
    BaixarVersaoSelecionada();
}

void TPagePrincipal::BaixarVersaoSelecionada() {
    // No item chosen: the user is told and the button is left as it was.
    if (cbbSelecionar->currentIndex() < 0) {
        FMensagens->Informar(QStringLiteral("Selecione uma versão/item primeiro."));
        return;
    }
    const TReleaseInfo* release = ReleaseSelecionada();
    if (release == nullptr) {
        return;
    }
    // The bar is reset and the button disabled before either path starts; each early failure below
    // turns it back on.
    ResetarProgresso();
    HabilitarBaixar(false);
    DefinirCaptionBaixar(QStringLiteral("A Iniciar..."));
    switch (FCurrentMode) {
        case TAppMode::amInstaladores:
        case TAppMode::amDrivers:
        case TAppMode::amAddons:
            BaixarArquivosMultiplos(*release);
            return;
        case TAppMode::amSistema:
        case TAppMode::amComandas:
            break;
    }
    // The package path uses only the first file, so a release with none is refused here rather
    // than reaching front().
    if (release->Assets.empty()) {
        FMensagens->Informar(QStringLiteral("Esta versão não contém arquivos."));
        HabilitarBaixar(true);
        return;
    }
    BaixarPacote(*release);
}

void TPagePrincipal::MostrarFalhaDoPacote(TEtapaDoPacote etapa, const QString& mensagem) {
    RegistrarFim(mensagem.toStdString());
    FMensagens->Informar(mensagem);
    // The caption tells the user which step failed.
    switch (etapa) {
        case TEtapaDoPacote::Download:
            DefinirCaptionBaixar(QStringLiteral("Tentar Novamente"));
            break;
        case TEtapaDoPacote::Instalacao:
            DefinirCaptionBaixar(QStringLiteral("Tentar de novo"));
            break;
        case TEtapaDoPacote::Pasta:
            break;  // the caption stays "Instalando..."
    }
    HabilitarBaixar(true);
}

void TPagePrincipal::BaixarPacote(const TReleaseInfo& release) {
    // Mode, tag, first file name and folder are taken at the press; RegistrarFim copies this entry
    // for every outcome.
    FRegistroDaPressao = {"janela: pacote", std::string(NomeDoModo(FCurrentMode)), release.Tag,
                          release.Assets.front()->Nome, PastaDeInstalacao().toStdString()};
    try {
        // Fixed at the press: the mode, the file and the folder clicked later change nothing.
        FPacote = std::make_shared<const TTrabalhoDoPacote>(TPedidoDoPacote{
            *release.Assets.front(), PastaTemporaria(FConfig),
            CaminhoDeUtf8(PastaDeInstalacao().toStdString()), FCurrentMode, ConfigHttp()});
        IniciarTrabalho(
            [ponte = FPonte, trabalho = FPacote, this](const TCancelamento& cancelamento) {
                TAvisosDoPacote avisos(ponte, *this);
                if (trabalho->Baixar(avisos, cancelamento)) {
                    // Posted rather than waited for, so the installation runs later on the UI
                    // thread.
                    ponte.Postar([this] { OnDownloadFinish(); });
                }
            });
    } catch (const std::exception& erro) {
        MostrarFalhaDoPacote(TEtapaDoPacote::Download, QString::fromStdString(MensagemDeFalha(
                                                           TEtapaDoPacote::Download, erro.what())));
    }
}

void TPagePrincipal::OnDownloadFinish() {
    DefinirCaptionBaixar(QStringLiteral("Instalando..."));
    DefinirStatus(QStringLiteral("Processando arquivos..."));
    // Paints the two texts before the installation holds the UI thread.
    QCoreApplication::processEvents();
    // Only after a good installation: a failed one has already said why.
    if (InstalarArquivoBaixado()) {
        FMensagens->Informar(QStringLiteral("Arquivo baixados com sucesso"));
    }
}

bool TPagePrincipal::InstalarArquivoBaixado() {
    TAvisosDoPacote avisos(FPonte, *this);
    // Needs FPacote set by BaixarPacote; the installation gets the current time.
    return FPacote->Instalar(avisos, std::chrono::system_clock::now());
}

void TPagePrincipal::RegistrarFim(const std::string& resultado, const std::string& copia) {
    // A copy, so each outcome keeps the press's context with its own result.
    TEntradaDoRegistro entrada = FRegistroDaPressao;
    entrada.Resultado = resultado;
    entrada.CopiaDeSeguranca = copia;
    TRegistroDeSuporte(FConfig.PastaDoRegistro).Registrar(entrada);
}
