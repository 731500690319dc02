#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ReleaseJson.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdint>
#include <string>

namespace {

const QColor kAzul(0, 186, 255);
const QColor kVerde(24, 239, 6);

}  // namespace

class TProgressoTest : public QObject {
    Q_OBJECT

private:
    TPastaTemporaria FPasta{"korvane-gui"};
    std::unique_ptr<TServicoReleases> FServico;
    TJanelaAberta FAberta{};

    TPagePrincipal& Janela() { return *FAberta.Janela; }
    TShape* Preenchimento() { return Janela().findChild<TShape*>("shapeProgress"); }
    QString Porcentagem() { return Janela().findChild<TPainel*>("pnlTitlePorcentagem")->Caption(); }
    QTimer* Timer() { return Janela().findChild<QTimer*>("Timer"); }

private slots:
    void init() {
        FServico = std::make_unique<TServicoReleases>();
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(FServico->ApiUrl(), FPasta));
        FAberta = std::move(aberta);
        QCOMPARE(Janela().findChild<TShape*>("shapeProgressBar")->width(), 750);
    }

    void cleanup() {
        FAberta = {};
        FServico.reset();
    }

    void resetVoltaAoRepouso() {
        Janela().OnDownloadProgress(50, 45);
        Janela().DefinirStatus("Baixando...");
        Janela().DefinirProgressoSuave(1, 2);
        Janela().ResetarProgresso();
        QCOMPARE(Preenchimento()->width(), 0);
        QCOMPARE(Preenchimento()->height(), 19);
        QCOMPARE(Preenchimento()->Preenchimento(), kAzul);
        QCOMPARE(Porcentagem(), QString("0%"));
        QCOMPARE(Janela().findChild<TPainel*>("pnlTitleProgress")->Caption(),
                 QString("Aguardando ação"));
        QVERIFY(!Timer()->isActive());
        // The last percent shown is forgotten: a lower one is shown again.
        Janela().OnDownloadProgress(1000, 100);
        QCOMPARE(Porcentagem(), QString("10%"));
    }

    void instantaneo_data() {
        QTest::addColumn<qint64>("atual");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("porcentagem");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("um terço") << qint64(1) << qint64(3) << 250 << "33%" << kAzul;
        QTest::newRow("12,5% arredonda para o par")
            << qint64(1) << qint64(8) << 94 << "12%" << kAzul;
        QTest::newRow("logo abaixo de 90%") << qint64(899) << qint64(1000) << 674 << "90%" << kAzul;
        QTest::newRow("90% é verde") << qint64(45) << qint64(50) << 675 << "90%" << kVerde;
        QTest::newRow("além do total") << qint64(70) << qint64(50) << 750 << "100%" << kVerde;
        QTest::newRow("negativo") << qint64(-5) << qint64(50) << 0 << "0%" << kAzul;
    }

    void instantaneo() {
        QFETCH(qint64, atual);
        QFETCH(qint64, total);
        QFETCH(int, largura);
        QFETCH(QString, porcentagem);
        QFETCH(QColor, cor);
        Janela().AtualizarProgressoInstantaneo(atual, total);
        QCOMPARE(Preenchimento()->width(), largura);
        QCOMPARE(Preenchimento()->height(), 19);
        QCOMPARE(Porcentagem(), porcentagem);
        QCOMPARE(Preenchimento()->Preenchimento(), cor);
    }

    void totalZeroEsvaziaSemMudarACor() {
        Janela().AtualizarProgressoInstantaneo(45, 50);
        Janela().AtualizarProgressoInstantaneo(10, 0);
        QCOMPARE(Preenchimento()->width(), 0);
        QCOMPARE(Porcentagem(), QString("0%"));
        QCOMPARE(Preenchimento()->Preenchimento(), kVerde);
    }

    void suave_data() {
        QTest::addColumn<qint64>("inicio");
        QTest::addColumn<qint64>("alvo");
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<QString>("porcentagem");
        QTest::newRow("sobe de 2 em 2") << qint64(0) << qint64(5) << QList<int>{2, 4, 5} << "1%";
        QTest::newRow("desce de 2 em 2") << qint64(5) << qint64(0) << QList<int>{3, 1, 0} << "0%";
    }

    void suave() {
        QFETCH(qint64, inicio);
        QFETCH(qint64, alvo);
        QFETCH(QList<int>, larguras);
        QFETCH(QString, porcentagem);
        Janela().AtualizarProgressoInstantaneo(inicio, 750);
        Janela().DefinirProgressoSuave(alvo, 750);
        QVERIFY(Timer()->isActive());
        // Ticked by hand: the widths in between are what matters, not the 10 ms pace.
        for (const int largura : larguras) {
            Janela().TimerTimer();
            QCOMPARE(Preenchimento()->width(), largura);
            QVERIFY(Timer()->isActive());
        }
        QCOMPARE(Porcentagem(), porcentagem);
        Janela().TimerTimer();
        QVERIFY(!Timer()->isActive());
        QCOMPARE(Preenchimento()->width(), larguras.last());
    }

    void suaveComTotalZeroNaoLigaOTimer() {
        Janela().DefinirProgressoSuave(5, 0);
        QVERIFY(!Timer()->isActive());
    }

    void umaAtualizacaoPorPorcentoInteiro() {
        struct TPasso {
            qint64 Lidos;
            int Largura;
            const char* Porcentagem;
        };
        // 0.5 and 2.5 round to even, so 5 and 25 bring nothing new; 15 (1.5) does.
        const TPasso passos[] = {
            {0, 0, "0%"}, {4, 0, "0%"}, {5, 0, "0%"}, {6, 4, "1%"}, {15, 11, "2%"}, {25, 11, "2%"},
        };
        for (const TPasso& passo : passos) {
            Janela().OnDownloadProgress(1000, passo.Lidos);
            QCOMPARE(Preenchimento()->width(), passo.Largura);
            QCOMPARE(Porcentagem(), QString(passo.Porcentagem));
        }
    }

    void semTamanhoNadaMuda_data() {
        QTest::addColumn<qint64>("tamanho");
        QTest::newRow("tamanho desconhecido") << qint64(-1);
        QTest::newRow("tamanho zero") << qint64(0);
    }

    void semTamanhoNadaMuda() {
        QFETCH(qint64, tamanho);
        Janela().OnDownloadProgress(tamanho, 500);
        QCOMPARE(Preenchimento()->width(), 0);
        QCOMPARE(Porcentagem(), QString("0%"));
    }

    // The package's own progress reaches the indicator on the UI thread while the worker waits.
    void progressoDoPacoteMoveAIndicacao_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("semContentLength");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("porcentagem");
        QTest::newRow("com Content-Length") << 200 << false << 750 << "100%";
        QTest::newRow("sem Content-Length") << 200 << true << 0 << "0%";
        QTest::newRow("404") << 404 << false << 0 << "0%";
    }

    void progressoDoPacoteMoveAIndicacao() {
        QFETCH(int, status);
        QFETCH(bool, semContentLength);
        QFETCH(int, largura);
        QFETCH(QString, porcentagem);
        TServicoReleases::TOpcoesArquivo opcoes;
        opcoes.Status = status;
        opcoes.SemContentLength = semContentLength;
        opcoes.TamanhoDoBloco = 1000;
        const std::string bytes(20000, 'x');
        FServico->PublicarArquivo("/Tervalo.exe", bytes, opcoes);
        FServico->DefinirReleases({ReleaseJson(
            "v1.2", "Notas",
            {{"Tervalo.exe", FServico->Url("/Tervalo.exe"), std::int64_t(bytes.size()), {}}})});
        FAberta = {};
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(FServico->ApiUrl(), FPasta));
        FAberta = std::move(aberta);
        Janela()
            .findChild<QLineEdit*>("editDiretorio")
            ->setText(QString::fromStdString((FPasta.Caminho() / "Tervalo").string()));

        QTest::mouseClick(Janela().findChild<QLabel*>("lblBaixar"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!FAberta.Mensagens->Informacoes.isEmpty(), 5000);
        QCOMPARE(Preenchimento()->width(), largura);
        QCOMPARE(Porcentagem(), porcentagem);
    }
};

QTEST_MAIN(TProgressoTest)
#include "TProgressoTest.moc"
