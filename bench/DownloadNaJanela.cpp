// The window's own download path: the real TPagePrincipal lists one release from a local
// service, ticks its one file and downloads it from URL into PASTA with the progress indicator
// live. Prints, as one JSON line, the seconds from the press to the success message, the steps
// handed to the UI thread meanwhile, the processor time used meanwhile and the peak resident
// memory of the process.

#include "bench/StatusDoProcesso.h"
#include "catalog/TextoJson.h"
#include "platform/TConfiguracao.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TServicoReleases.h"
#include "view/principal/TPagePrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Each step a worker hands to the window arrives as one queued call.
class TContadorDeEntregas : public QObject {
public:
    int Entregas = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::MetaCall) {
            ++Entregas;
        }
        return false;
    }
};

// The first message ends the wait: success or failure, the download is over.
class TPrimeiraMensagem : public TMensagens {
public:
    explicit TPrimeiraMensagem(QEventLoop& laco) : FLaco(laco) {}

    QString Texto;

    void Informar(const QString& texto) override {
        if (Texto.isEmpty()) {
            Texto = texto;
        }
        FLaco.quit();
    }
    bool Confirmar(const QString&) override { return false; }
    QString EscolherPasta(const QString&, const QString&) override { return {}; }

private:
    QEventLoop& FLaco;
};

rusage Uso() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso;
}

double Segundos(const timeval& tempo) {
    return static_cast<double>(tempo.tv_sec) + static_cast<double>(tempo.tv_usec) / 1e6;
}

double ProcessadorSegundos() {
    const rusage uso = Uso();
    return Segundos(uso.ru_utime) + Segundos(uso.ru_stime);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication aplicacao(argc, argv);
    if (argc != 4) {
        std::cerr << "uso: bench_janela URL TAMANHO PASTA\n";
        return 2;
    }
    const std::string pasta = argv[3];
    TServicoReleases servico;
    // The system release fills the list the window opens on, which tells the listing is done.
    servico.DefinirReleases(
        {ReleaseJson("v9.9", "Tervalo 9.9"), ReleaseJson("instaladores.9.9", "Instaladores 9.9",
                                                         {{"InstaladorTervaloServer.exe", argv[1],
                                                           std::stoll(argv[2]), std::nullopt}})});
    TConfiguracao config = LerConfiguracao();
    config.ApiUrl = servico.ApiUrl();
    config.Temp = pasta;
    config.Home = pasta;

    // The application's own loops, not a test's polling wait, run the hand-overs.
    QEventLoop lacoDaLista;
    QEventLoop lacoDoDownload;
    auto mensagens = std::make_unique<TPrimeiraMensagem>(lacoDoDownload);
    const TPrimeiraMensagem& primeira = *mensagens;
    TPagePrincipal janela(config, std::move(mensagens));
    auto* lista = janela.findChild<QComboBox*>(QStringLiteral("cbbSelecionar"));
    // Queued: runs once the step that fills the list has added every entry.
    QObject::connect(lista, &QComboBox::currentIndexChanged, &lacoDaLista, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QTimer::singleShot(10000, &lacoDaLista, &QEventLoop::quit);
    janela.show();
    lacoDaLista.exec();
    if (lista->count() == 0 || !primeira.Texto.isEmpty()) {
        std::cerr << "bench_janela: a lista de versões não foi preenchida\n";
        return 1;
    }
    janela.findChild<QToolButton*>(QStringLiteral("btnInstaladores"))->click();
    janela.findChild<QLineEdit*>(QStringLiteral("editDiretorio"))
        ->setText(QString::fromStdString(pasta));
    if (!janela.findChild<QCheckBox*>(QStringLiteral("chkInstaladorServer"))->isChecked()) {
        std::cerr << "bench_janela: o arquivo não foi marcado\n";
        return 1;
    }

    TContadorDeEntregas contador;
    janela.installEventFilter(&contador);
    const double processadorAntes = ProcessadorSegundos();
    const auto inicio = std::chrono::steady_clock::now();
    janela.lblBaixarClick();
    if (primeira.Texto.isEmpty()) {
        lacoDoDownload.exec();
    }
    const std::chrono::duration<double> duracao = std::chrono::steady_clock::now() - inicio;
    const double processador = ProcessadorSegundos() - processadorAntes;
    janela.removeEventFilter(&contador);

    const QString& mensagem = primeira.Texto;
    std::printf(
        "{\"segundos\":%f,\"cpu\":%f,\"entregas\":%d,\"rss_pico_kib\":%ld,\"mensagem\":%s}\n",
        duracao.count(), processador, contador.Entregas, KiBDoStatus("VmHWM"),
        TextoJson(mensagem.toStdString()).c_str());
    return mensagem.startsWith(QStringLiteral("Arquivos baixados com sucesso")) ? 0 : 1;
}
