/*
 * Downloads the files ticked in the current mode's panel for the selected release.
 * ArquivosMarcados matches each release asset against the panel's rows, and
 * BaixarArquivosMultiplos copies the matches and the destination folder into a request, records
 * the press and starts a worker. TAvisosDosArquivos runs on that worker and passes each report
 * through the bridge to the UI thread. The run ends in ConcluirArquivos or
 * MostrarFalhaDosArquivos, and both close the record opened at the press and enable the button
 * again.
 */
#include "view/principal/TPagePrincipal.h"

#include "frame/addons/TFrameAddons.h"
#include "frame/drivers/TFrameDrivers.h"
#include "frame/instaladores/TFrameInstaladores.h"
#include "install/BaixarArquivosMarcados.h"
#include "install/Caminhos.h"
#include "install/TFiltroDeProgresso.h"

#include <QDir>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

// Adds the native separator unless the path already ends in '/' or in that separator. On Windows
// "C:\Apps" becomes "C:\Apps\" and "C:/Apps/" stays as it is; an empty string gets a lone
// separator.
QString ComSeparadorNoFim(QString pasta) {
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator())) {
        pasta += QDir::separator();
    }
    return pasta;
}

}  // namespace

// The ticked-files job's reports, from its worker; each waits for its step.
class TPagePrincipal::TAvisosDosArquivos : public TEventosDosArquivos {
public:
    TAvisosDosArquivos(TPonteUi ponte, TPagePrincipal& janela, QString destino)
        : FPonte(std::move(ponte)), FJanela(janela), FDestino(std::move(destino)) {}

    // The filter is reset before the file's first report so that state left by the previous file
    // does not carry over. The bridge's result goes back to the job as this callback's answer.
    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        FFiltro.Reiniciar();
        // For file 2 of 3 named "a.zip" this reads "Baixando a.zip (2/3)".
        const QString texto =
            QStringLiteral("Baixando %1 (%2/%3)")
                .arg(QString::fromStdString(nome), QString::number(numero), QString::number(total));
        return FPonte.Executar([&janela = FJanela, texto] {
            janela.DefinirStatus(texto);
            janela.DefinirCaptionBaixar(QStringLiteral("Baixando..."));
            // The last progress goes to -1 and the fill to zero before the new file's first chunk
            // comes in.
            janela.FLastProgress = -1;
            janela.DefinirLarguraDoPreenchimento(0);
            janela.AtualizarPorcentagem(0);
        });
    }

    // Only the reports the filter passes cross to the UI thread; the rest are dropped without
    // touching the window.
    void Progresso(std::int64_t total, std::int64_t lidos) override {
        if (FFiltro.Passa(total, lidos)) {
            FPonte.Executar(
                [&janela = FJanela, total, lidos] { janela.OnDownloadProgress(total, lidos); });
        }
    }

    // The list of written paths is ignored, because the window reports only the folder fixed at
    // the press.
    void Concluido(const std::vector<std::filesystem::path>&) override {
        FPonte.Executar(
            [&janela = FJanela, destino = FDestino] { janela.ConcluirArquivos(destino); });
    }

    void Falhou(const std::string& mensagem) override {
        FPonte.Executar([&janela = FJanela, texto = QString::fromStdString(mensagem)] {
            janela.MostrarFalhaDosArquivos(texto);
        });
    }

private:
    TPonteUi FPonte;
    TPagePrincipal& FJanela;  // touched only inside steps, which never run once it closes
    QString FDestino;
    TFiltroDeProgresso FFiltro;
};

// Pointers into release.Assets, valid only while that release lives. The list is empty in modes
// that have no file panel.
std::vector<const TAssetInfo*> TPagePrincipal::ArquivosMarcados(const TReleaseInfo& release) const {
    const TFrameDeArquivos* frame = FrameDoModo();
    std::vector<const TAssetInfo*> marcados;
    if (frame == nullptr) {
        return marcados;
    }
    const auto& linhas = frame->FileKeyTable();
    // With boxes "x64" and "setup" both ticked, a file whose name matches both is added once,
    // because any_of stops at its first match.
    for (const auto& arquivo : release.Assets) {
        // Once per file, however many ticked boxes it matches.
        if (std::any_of(linhas.begin(), linhas.end(), [&](const TLinhaDeArquivo& linha) {
                return DeveBaixar(linha.Chave, linha.Caixa, *arquivo);
            })) {
            marcados.push_back(arquivo.get());
        }
    }
    return marcados;
}

void TPagePrincipal::BaixarArquivosMultiplos(const TReleaseInfo& release) {
    const std::vector<const TAssetInfo*> marcados = ArquivosMarcados(release);
    // With nothing ticked no work starts, and the button is enabled and renamed so the user can
    // tick files and press again.
    if (marcados.empty()) {
        FMensagens->Informar(QStringLiteral("Nenhum arquivo selecionado para download."));
        HabilitarBaixar(true);
        DefinirCaptionBaixar(QStringLiteral("Baixar Selecionados"));
        return;
    }
    // Fixed at the press, as copies: a worker let go at close must not read a catalogue freed
    // with the window, and the files and folder clicked later change nothing.
    const QString destino = ComSeparadorNoFim(PastaDeInstalacao());
    TPedidoDosArquivos pedido{{}, CaminhoDeUtf8(destino.toStdString()), ConfigHttp()};
    for (const TAssetInfo* arquivo : marcados) {
        pedido.Arquivos.push_back(*arquivo);
    }
    // Files "a.zip" and "b.zip" give "a.zip, b.zip" for the record.
    std::string nomes;
    for (const TAssetInfo* arquivo : marcados) {
        nomes += (nomes.empty() ? "" : ", ") + arquivo->Nome;
    }
    FRegistroDaPressao = {"janela: arquivos", std::string(NomeDoModo(FCurrentMode)), release.Tag,
                          nomes, destino.toStdString()};
    // If the work cannot be started, the failure path shows the message and restores the button,
    // just as a failure report from the worker would.
    try {
        IniciarTrabalho([ponte = FPonte, pedido = std::move(pedido), destino,
                         this](const TCancelamento& cancelamento) {
            TAvisosDosArquivos avisos(ponte, *this, destino);
            BaixarArquivosMarcados(pedido, avisos, cancelamento);
        });
    } catch (const std::exception& erro) {
        MostrarFalhaDosArquivos(QString::fromStdString(MensagemDeFalhaDosArquivos(erro.what())));
    }
}

void TPagePrincipal::ConcluirArquivos(const QString& destino) {
    // Closes the record opened at the press with the result "ok".
    RegistrarFim("ok");
    DefinirStatus(QStringLiteral("Concluído!"));
    AtualizarPorcentagem(1);
    // The fill is set to the full width of the track.
    DefinirLarguraDoPreenchimento(LarguraDaTrilha());
    DefinirCaptionBaixar(QStringLiteral("Pronto"));
    HabilitarBaixar(true);
    FMensagens->Informar(QStringLiteral("Arquivos baixados com sucesso em: \r\n") + destino);
}

void TPagePrincipal::MostrarFalhaDosArquivos(const QString& mensagem) {
    // Closes the press record with the failure text itself.
    RegistrarFim(mensagem.toStdString());
    FMensagens->Informar(mensagem);
    DefinirCaptionBaixar(QStringLiteral("Tentar Novamente"));
    HabilitarBaixar(true);
}
