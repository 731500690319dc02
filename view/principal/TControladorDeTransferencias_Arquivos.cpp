/*
 * Downloads the ticked files into the chosen folder. BaixarArquivosMultiplos copies the ticked
 * assets and the config into a request, keeps the press's log entry and starts a worker.
 * TAvisosDosArquivos receives the job's events on the UI thread: it updates the status for each
 * file and ends in ConcluirArquivos or MostrarFalhaDosArquivos. Both of those clear the running
 * flag, write the log line and give the button back.
 */
#include "view/principal/TControladorDeTransferencias.h"

#include "install/BaixarArquivosMarcados.h"
#include "install/Caminhos.h"
#include "install/LojaDaConfiguracao.h"
#include "platform/ConfigHttp.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "view/principal/TAvisosNoIndicador.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TRepasseDeEventos.h"
#include "view/principal/TextosDaJanela.h"

#include <QDir>

#include <exception>
#include <vector>

namespace {

// Makes the destination read as a folder: "C:\Apps" becomes "C:\Apps\" on Windows, and a path that
// already ends in a separator is left as it is.
QString ComSeparadorNoFim(const std::filesystem::path& caminho) {
    QString pasta = QDir::toNativeSeparators(QString::fromStdU16String(caminho.u16string()));
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator())) {
        pasta += QDir::separator();
    }
    return pasta;
}

}  // namespace

// The ticked-files job's reports, on the UI thread, handed over from its worker.
class TControladorDeTransferencias::TAvisosDosArquivos
    : public TAvisosNoIndicador<TEventosDosArquivos> {
public:
    // The destination is fixed at the press, so the final message names the folder that was
    // actually used.
    TAvisosDosArquivos(TControladorDeTransferencias& controlador, QString destino)
        : TAvisosNoIndicador(controlador.FProgresso),
          FControlador(controlador),
          FDestino(std::move(destino)) {}

    // Each file sets the status from its name, number and total, switches the caption to
    // kBaixandoBotao and restarts the bar.
    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        FProgresso.DefinirStatus(TextoDoInicio(nome, numero, total));
        FControlador.FBotao.DefinirCaptionBaixar(kBaixandoBotao);
        FProgresso.IniciarArquivo();
        return true;
    }

    void Terminou(const TResultadoDosArquivos& resultado) override {
        if (resultado.Falha) {
            FControlador.MostrarFalhaDosArquivos(*resultado.Falha);
        } else {
            FControlador.ConcluirArquivos(FDestino);
        }
    }

private:
    TControladorDeTransferencias& FControlador;
    QString FDestino;
};

void TControladorDeTransferencias::BaixarArquivosMultiplos(const TPressaoDoBotao& pressao) {
    // With nothing ticked, the user is told and the button comes back with the files caption; no
    // log line is kept and the running flag is untouched.
    if (pressao.Marcados.empty()) {
        FRecursos.Mensagens.Informar(QString::fromUtf8(kNenhumArquivoSelecionado));
        FBotao.HabilitarBaixar(true);
        FBotao.DefinirCaptionBaixar(kBaixarSelecionados);
        return;
    }
    // Fixed at the press, as copies: a worker let go at close must not read a catalogue freed
    // with the window, and the files and folder clicked later change nothing.
    const TConfiguracao& config = FRecursos.Config;
    // One destination string, with its trailing separator, serves the request's path, the log and
    // the final message.
    const QString destino = ComSeparadorNoFim(pressao.Pasta);
    // Arquivos starts empty and is filled from the ticked assets below.
    TPedidoDosArquivos pedido{{},
                              CaminhoDeUtf8(destino.toStdString()),
                              ConfigHttpDaApi(config, config.ApiUrl),
                              config.SegundoDaRetomada,
                              LerChavesPublicas(config.ChavesPublicas),
                              LojaDaConfiguracao(config, TextoDaFalha)};
    // The names are joined with ", ": "a.zip" then "b.pdf" gives "a.zip, b.pdf".
    std::string nomes;
    for (const TAssetInfo* arquivo : pressao.Marcados) {
        pedido.Arquivos.push_back(*arquivo);
        nomes += (nomes.empty() ? "" : ", ") + arquivo->Nome;
    }
    // The entry RegistrarFim completes with the result; it stays the same until the next press.
    FRegistroDaPressao = {"baixar",
                          "janela",
                          std::string(NomeDoModo(pressao.Modo)),
                          pressao.Release.Tag,
                          nomes,
                          destino.toStdString()};
    try {
        // Set before the worker starts, so if Iniciar throws, MostrarFalhaDosArquivos clears the
        // flag again.
        DefinirEmAndamento(true);
        // The request is moved into the worker's capture; the worker's copy does not depend on the
        // catalogue.
        FRecursos.Trabalhadores.Iniciar([ponte = FRecursos.Ponte, pedido = std::move(pedido),
                                         avisos = std::make_shared<TAvisosDosArquivos>(
                                             *this, destino)](const TCancelamento& cancelamento) {
            TRepasseDeEventos<TEventosDosArquivos> repasse(ponte, avisos);
            BaixarArquivosMarcados(pedido, repasse, cancelamento);
        });
    } catch (const std::exception& erro) {
        MostrarFalhaDosArquivos(FalhaDe(erro));
    }
}

void TControladorDeTransferencias::ConcluirArquivos(const QString& destino) {
    // The flag is cleared and the log written before the message box, so AndamentoMudou reports
    // the end before the message is shown.
    DefinirEmAndamento(false);
    RegistrarFim("ok");
    FProgresso.DefinirStatus(kConcluido);
    FProgresso.Completar();
    FBotao.DefinirCaptionBaixar(kPronto);
    FBotao.HabilitarBaixar(true);
    // The message puts the folder on a line of its own, below the text.
    FRecursos.Mensagens.Informar(QString::fromUtf8(kArquivosBaixadosEm) + QStringLiteral("\r\n") +
                                 destino);
}

void TControladorDeTransferencias::MostrarFalhaDosArquivos(const TFalha& falha) {
    // The same text goes to the log, the indicator and the message box; the caption then offers a
    // retry.
    const std::string texto = kPrefixoDosArquivos + TextoDaFalha(falha);
    const QString mensagem = QString::fromStdString(texto);
    DefinirEmAndamento(false);
    RegistrarFim(texto);
    FProgresso.MostrarFalha(mensagem);
    FRecursos.Mensagens.Informar(mensagem);
    FBotao.DefinirCaptionBaixar(kTentarNovamente);
    FBotao.HabilitarBaixar(true);
}
