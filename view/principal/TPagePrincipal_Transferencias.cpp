#include "view/principal/TPagePrincipal.h"

#include "install/BaixarArquivo.h"
#include "install/Caminhos.h"
#include "install/InstalarPacote.h"
#include "install/NomeDoPacote.h"
#include "platform/Pastas.h"

#include <QComboBox>
#include <QCoreApplication>

#include <chrono>
#include <exception>

void TPagePrincipal::lblBaixarClick() {
    BaixarVersaoSelecionada();
}

void TPagePrincipal::BaixarVersaoSelecionada() {
    if (cbbSelecionar->currentIndex() < 0) {
        FMensagens->Informar(QStringLiteral("Selecione uma versão/item primeiro."));
        return;
    }
    const TReleaseInfo* release = ReleaseSelecionada();
    if (release == nullptr) {
        return;
    }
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
    if (release->Assets.empty()) {
        FMensagens->Informar(QStringLiteral("Esta versão não contém arquivos."));
        HabilitarBaixar(true);
        return;
    }
    BaixarPacote(*release);
}

void TPagePrincipal::MostrarFalhaDoDownload(const QString& mensagem) {
    FMensagens->Informar(QStringLiteral("Erro no download: ") + mensagem);
    DefinirCaptionBaixar(QStringLiteral("Tentar Novamente"));
    HabilitarBaixar(true);
}

void TPagePrincipal::BaixarPacote(const TReleaseInfo& release) {
    const TAssetInfo& primeiro = *release.Assets.front();
    try {
        // Set here, before the worker starts, so the UI thread is its only writer.
        FArquivoZip = PastaTemporaria(FConfig) / CaminhoDeUtf8(NomeDoPacote(primeiro.Nome));
        // The file's texts are copied: the worker must not read the catalogue.
        IniciarTrabalho([ponte = FPonte, cliente = FClient, url = primeiro.Url,
                         digest = primeiro.Digest, destino = FArquivoZip,
                         progresso = ProgressoPelaPonte(), this] {
            try {
                BaixarArquivo(*cliente, url, destino, digest, progresso);
                ponte.Postar([this] { OnDownloadFinish(); });
            } catch (const std::exception& erro) {
                ponte.Executar([this, texto = QString::fromStdString(erro.what())] {
                    MostrarFalhaDoDownload(texto);
                });
            }
        });
    } catch (const std::exception& erro) {
        MostrarFalhaDoDownload(QString::fromStdString(erro.what()));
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
    const QString texto = PastaDeInstalacao();
    const std::filesystem::path pasta = CaminhoDeUtf8(texto.toStdString());
    try {
        CriarPastaDeInstalacao(pasta);
    } catch (const TPastaNaoCriada&) {
        FMensagens->Informar(QStringLiteral("Não foi possível criar a pasta: ") + texto);
        HabilitarBaixar(true);
        return false;
    }
    try {
        InstalarPacote(pasta, FArquivoZip, FCurrentMode, std::chrono::system_clock::now());
    } catch (const std::exception& erro) {
        FMensagens->Informar(QStringLiteral("Erro na instalação: ") +
                             QString::fromStdString(erro.what()));
        DefinirCaptionBaixar(QStringLiteral("Tentar de novo"));
        HabilitarBaixar(true);
        return false;
    }
    DefinirStatus(QStringLiteral("Concluído!"));
    DefinirCaptionBaixar(QStringLiteral("Pronto!"));
    HabilitarBaixar(true);
    return true;
}
