/*
 * Checks the main window's fixed layout, hover colours, the install-folder field with its chooser,
 * and that closing during a stalled listing ends the program quickly. Each test starts a local
 * release service and opens the window with ABRIR_E_LISTAR, which waits until the listing has
 * reported. Folder choices and messages go through the recorded-messages object the window owns.
 * One scratch folder, FPasta, is shared by every slot and serves as both temp and home.
 */
#include "tests/gui/TJanelaAberta.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

namespace {

// Gives a child's rectangle in window coordinates by mapping its origin. It returns an empty QRect
// when no child has that name, so a missing control fails the comparison instead of crashing.
QRect NaJanela(QWidget& janela, const char* nome) {
    auto* controle = janela.findChild<QWidget*>(nome);
    if (controle == nullptr) {
        return {};
    }
    return QRect(controle->mapTo(&janela, QPoint(0, 0)), controle->size());
}

// Enter goes out as a QEnterEvent, the type Qt 6 widgets expect in enterEvent, with every position
// at (1,1); other types go out as a plain QEvent. sendEvent is synchronous, so the handler has run
// when this returns.
void Enviar(QWidget* alvo, QEvent::Type tipo) {
    if (tipo == QEvent::Enter) {
        QEnterEvent evento(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(alvo, &evento);
    } else {
        QEvent evento(tipo);
        QApplication::sendEvent(alvo, &evento);
    }
}

}  // namespace

class TJanelaTest : public QObject {
    Q_OBJECT

private:
    TPastaTemporaria FPasta{"korvane-gui"};

private slots:
    void controlesDocadosNasPosicoesDoProjeto() {
        TServicoReleases servico;
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(janela.size(), QSize(960, 620));
        QCOMPARE(janela.minimumSize(), janela.maximumSize());
        QCOMPARE(janela.windowTitle(), QString("Korvane - Início"));

        // Everything below the support link hangs off the container's top, which the link's
        // font decides.
        const QRect container = NaJanela(janela, "pnlContainer");
        QCOMPARE(container.left(), 75);
        QCOMPARE(container.width(), 810);
        // The container ends 45 pixels above the window's bottom edge: 620 - 45 - 1 = 574 is its
        // last row.
        QCOMPARE(container.bottom(), 620 - 45 - 1);
        // The container starts one row past the link's bottom, plus a 5-pixel gap.
        QCOMPARE(container.top(), NaJanela(janela, "linkSuporte").bottom() + 1 + 5);
        const int topo = container.top();
        // The actions panel starts 75 rows below the container: 45 for the header plus a 30-row
        // gap.
        const int acoes = topo + 45 + 30;
        const struct {
            const char* Nome;
            QRect Esperado;
        } casos[] = {
            {"pnlHeader", {75, topo, 810, 45}},
            {"pnlLogo", {76, topo + 1, 185, 43}},
            {"imgLogo", {86, topo + 1, 175, 43}},
            {"chkMarcarTudo", {75 + 810 - 1 - 113, topo + 1, 113, 43}},
            {"pnlActions", {105, acoes, 750, 318}},
            {"btnModeSystem", {105, acoes, 150, 40}},
            {"btnComandas", {105 + 600, acoes, 150, 40}},
            {"editDiretorio", {108, acoes + 40 + 16 + 3, 750 - 48 - 3 - 6, 42}},
            {"imgDiretorio", {105 + 750 - 48, acoes + 56, 48, 48}},
            {"cbbSelecionar", {105, acoes + 104 + 5 + 16, 750, 47}},
            {"pnlSection", {105, acoes + 173, 750, 101}},
            {"reDescricao", {105, acoes + 173 + 9, 750, 89}},
            {"shapeLinha", {105, acoes + 318 - 40 - 1, 750, 1}},
            {"pnlTitleProgress", {105, acoes + 318 - 40, 400, 16}},
            {"pnlTitlePorcentagem", {105 + 750 - 185, acoes + 318 - 40, 185, 16}},
            {"shapeProgressBar", {105, acoes + 318 - 24, 750, 19}},
            {"shapeBaixar", {115, 620 - 45 - 106 + 15, 733, 76}},
            {"imgBaixar", {115, 620 - 45 - 106 + 15, 208, 76}},
            {"lblBaixar", {115, 620 - 45 - 106 + 15, 733, 76}},
            {"Label1", {440, 581, janela.findChild<QLabel*>("Label1")->width(), 25}},
        };
        // Each mismatch is reported with the control's name. For example, editDiretorio is 750 -
        // 48 - 3 - 6 = 693 wide, leaving room for the 48-pixel folder image at x = 807.
        for (const auto& caso : casos) {
            QVERIFY2(NaJanela(janela, caso.Nome) == caso.Esperado, caso.Nome);
        }
        // A shown panel covers the description box.
        QTest::mouseClick(janela.findChild<QToolButton*>("btnDrivers"), Qt::LeftButton);
        // Once shown, the drivers panel takes exactly the description panel's rectangle.
        QCOMPARE(NaJanela(janela, "pnlDriversFiles"), NaJanela(janela, "pnlSection"));
    }

    // Enter and Leave are sent in pairs because Leave must restore the colours that Enter changed.
    void passarOMouseRepintaAsFormas() {
        TServicoReleases servico;
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        auto* pasta = janela.findChild<TShape*>("shapeBtnDiretorio");
        auto* baixar = janela.findChild<TShape*>("shapeBaixar");
        const struct {
            const char* Controle;
            QEvent::Type Evento;
            TShape* Forma;
            QColor Preenchimento;
            QColor Contorno;
        } casos[] = {
            {"imgDiretorio", QEvent::Enter, pasta, {242, 242, 242}, {0, 186, 255}},
            {"imgDiretorio", QEvent::Leave, pasta, {255, 255, 255}, {128, 128, 128}},
            {"lblBaixar", QEvent::Enter, baixar, {125, 219, 255}, {128, 128, 128}},
            {"lblBaixar", QEvent::Leave, baixar, {0, 186, 255}, {242, 242, 242}},
        };
        for (const auto& caso : casos) {
            Enviar(janela.findChild<QWidget*>(caso.Controle), caso.Evento);
            QCOMPARE(caso.Forma->Preenchimento(), caso.Preenchimento);
            QCOMPARE(caso.Forma->Contorno(), caso.Contorno);
        }
        auto* link = janela.findChild<QLabel*>("linkSuporte");
        Enviar(link, QEvent::Enter);
        // The support link turns blue while hovered and white again after Leave.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        Enviar(link, QEvent::Leave);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }

    // The shop's folder (KORVANE_PASTA) is where the window starts, and where the chooser opens.
    void pastaDaLojaEhAInicial() {
        TServicoReleases servico;
        TConfiguracao config = ConfiguracaoDeTeste(servico.ApiUrl(), FPasta);
        config.PastaDaInstalacao = FPasta.Caminho() / "D" / "Tervalo da Loja";
        std::filesystem::create_directories(*config.PastaDaInstalacao);
        ABRIR_E_LISTAR(aberta, config);
        const QString esperada = QString::fromStdString(config.PastaDaInstalacao->string());
        QCOMPARE(aberta.Janela->findChild<QLineEdit*>("editDiretorio")->text(), esperada);
        QTest::mouseClick(aberta.Janela->findChild<QWidget*>("imgDiretorio"), Qt::LeftButton);
        QCOMPARE(aberta.Mensagens->PedidosDePasta.front().Inicial, esperada);
    }

    // With no install folder configured, the field shows padrao, created under the home
    // beforehand. The first click finds Pastas empty, so the chooser is cancelled and the text
    // stays; the second click returns outra, which replaces it.
    void seletorDePastaParteDaAtualECancelarMantemOTexto() {
        TServicoReleases servico;
        const std::filesystem::path padrao = FPasta.Caminho() / "Tervalo";
        const std::filesystem::path outra = FPasta.Caminho() / "Outra pasta";
        std::filesystem::create_directories(padrao);
        std::filesystem::create_directories(outra);
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        auto* edit = janela.findChild<QLineEdit*>("editDiretorio");
        QCOMPARE(edit->text(), QString::fromStdString(padrao.string()));
        QVERIFY(edit->isReadOnly());
        auto* imagem = janela.findChild<QWidget*>("imgDiretorio");

        QTest::mouseClick(imagem, Qt::LeftButton);
        QCOMPARE(aberta.Mensagens->PedidosDePasta.size(), 1);
        const QString inicial = aberta.Mensagens->PedidosDePasta.front().Inicial;
        const QString titulo = aberta.Mensagens->PedidosDePasta.front().Titulo;
        QCOMPARE(inicial, QString::fromStdString(padrao.string()));
        QCOMPARE(titulo, QString("Selecione onde instalar"));
        QCOMPARE(edit->text(), QString::fromStdString(padrao.string()));

        aberta.Mensagens->Pastas.push_back(QString::fromStdString(outra.string()));
        QTest::mouseClick(imagem, Qt::LeftButton);
        QCOMPARE(edit->text(), QString::fromStdString(outra.string()));
    }

    void fecharDuranteListagemTravadaTerminaLogo() {
        TServicoReleases servico;
        TServicoReleases::TOpcoesArquivo travar;
        // The service holds the releases request without ever sending headers; the API URL gets
        // the "/travado" prefix so the listing's request reaches that path.
        travar.Falha = TServicoReleases::TFalha::TravarAntesDosCabecalhos;
        const std::string caminho = "/travado" + servico.CaminhoDasReleases();
        servico.PublicarArquivo(caminho, "", travar);
        TJanelaAberta aberta = MostrarJanela(ConfiguracaoDeTeste(servico.Url("/travado"), FPasta));
        // Wait until the listing's request has arrived, so the close really happens while it is
        // stuck.
        QTRY_COMPARE_WITH_TIMEOUT(servico.ContarPedidos(caminho), 1, 5000);

        // The application's own loop, as in the program: closing the only window ends it.
        QElapsedTimer relogio;
        relogio.start();
        // A zero-delay timer runs close only once exec's loop is running. Closing the last window
        // quits the loop with 0, while the safety timer exits with 1 after 10 s so the comparison
        // fails instead of hanging.
        QTimer::singleShot(0, aberta.Janela.get(), &QWidget::close);
        QTimer seguranca;
        seguranca.setSingleShot(true);
        connect(&seguranca, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        seguranca.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        // Destroying the window is timed too: it must finish within 2 s even though the HTTP
        // timeout is 5000 ms, so closing does not wait for the stalled request.
        aberta.Janela.reset();
        qInfo() << "fechou em" << relogio.elapsed() << "ms";
        QVERIFY2(relogio.elapsed() < 2000, qPrintable(QString::number(relogio.elapsed())));
    }
};

QTEST_MAIN(TJanelaTest)
#include "TJanelaTest.moc"
