/*
 * Tests the progress indicator alone at 750×35: fill width and colour, the percent caption, the
 * status text and the timer of the smooth animation, each found by object name. init builds, shows
 * and resets a fresh indicator for every test, and cleanup destroys it, so no state passes between
 * tests. The smooth mode is driven by calling the timer slot by hand, and the download mode shows
 * that the bar moves only when the rounded percent changes.
 */
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"
#include "view/principal/TIndicadorDeProgresso.h"

#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The fill colour below 90%.
const QColor kAzul(0, 186, 255);
// The fill colour from 90% up.
const QColor kVerde(24, 239, 6);

}  // namespace

// The progress indicator alone, at the window's size.
class TProgressoTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TIndicadorDeProgresso> FIndicador;

    TIndicadorDeProgresso& Indicador() { return *FIndicador; }
    // shapeProgress is the fill; shapeProgressBar is the track it grows along.
    TShape* Preenchimento() { return Indicador().findChild<TShape*>("shapeProgress"); }
    QString Porcentagem() {
        return Indicador().findChild<TPainel*>("pnlTitlePorcentagem")->Caption();
    }
    QTimer* Timer() { return Indicador().findChild<QTimer*>("Timer"); }

private slots:
    void init() {
        FIndicador = std::make_unique<TIndicadorDeProgresso>(nullptr);
        FIndicador->resize(750, 35);
        FIndicador->show();
        QVERIFY(QTest::qWaitForWindowExposed(FIndicador.get()));
        FIndicador->ResetarProgresso();
        // The track spans the full 750 px, so each fill width below is 750 × atual / total.
        QCOMPARE(Indicador().findChild<TShape*>("shapeProgressBar")->width(), 750);
    }

    void cleanup() { FIndicador.reset(); }

    void resetVoltaAoRepouso() {
        // The first argument is the total and the second the amount read: 45 of 50.
        Indicador().OnDownloadProgress(50, 45);
        Indicador().DefinirStatus("Baixando...");
        Indicador().DefinirProgressoSuave(1, 2);
        Indicador().ResetarProgresso();
        QCOMPARE(Preenchimento()->width(), 0);
        // The fill height stays 19 px in every state.
        QCOMPARE(Preenchimento()->height(), 19);
        QCOMPARE(Preenchimento()->Preenchimento(), kAzul);
        QCOMPARE(Porcentagem(), QString("0%"));
        QCOMPARE(Indicador().findChild<TPainel*>("pnlTitleProgress")->Caption(),
                 QString("Aguardando ação"));
        QVERIFY(!Timer()->isActive());
        // The last percent shown is forgotten: a lower one is shown again.
        Indicador().OnDownloadProgress(1000, 100);
        QCOMPARE(Porcentagem(), QString("10%"));
    }

    void instantaneo_data() {
        QTest::addColumn<qint64>("atual");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("porcentagem");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("um terço") << qint64(1) << qint64(3) << 250 << "33%" << kAzul;
        // 750/8 = 93.75 gives 94 px; 12.5% rounds to the even 12.
        QTest::newRow("12,5% arredonda para o par")
            << qint64(1) << qint64(8) << 94 << "12%" << kAzul;
        // 899/1000 = 89.9% shows as "90%" yet stays blue: the colour follows the real ratio, not
        // the rounded text; 674.25 gives 674 px.
        QTest::newRow("logo abaixo de 90%") << qint64(899) << qint64(1000) << 674 << "90%" << kAzul;
        // 45/50 is exactly 90%: 675 px and green.
        QTest::newRow("90% é verde") << qint64(45) << qint64(50) << 675 << "90%" << kVerde;
        // More than the total is clamped to the full 750 px and 100%.
        QTest::newRow("além do total") << qint64(70) << qint64(50) << 750 << "100%" << kVerde;
        // A negative amount is clamped to an empty bar.
        QTest::newRow("negativo") << qint64(-5) << qint64(50) << 0 << "0%" << kAzul;
    }

    void instantaneo() {
        QFETCH(qint64, atual);
        QFETCH(qint64, total);
        QFETCH(int, largura);
        QFETCH(QString, porcentagem);
        QFETCH(QColor, cor);
        Indicador().AtualizarProgressoInstantaneo(atual, total);
        QCOMPARE(Preenchimento()->width(), largura);
        QCOMPARE(Preenchimento()->height(), 19);
        QCOMPARE(Porcentagem(), porcentagem);
        QCOMPARE(Preenchimento()->Preenchimento(), cor);
    }

    void totalZeroEsvaziaSemMudarACor() {
        Indicador().AtualizarProgressoInstantaneo(45, 50);
        // A zero total empties the bar and shows 0% but keeps the green of the 45/50 before it.
        Indicador().AtualizarProgressoInstantaneo(10, 0);
        QCOMPARE(Preenchimento()->width(), 0);
        QCOMPARE(Porcentagem(), QString("0%"));
        QCOMPARE(Preenchimento()->Preenchimento(), kVerde);
    }

    void suave_data() {
        QTest::addColumn<qint64>("inicio");
        QTest::addColumn<qint64>("alvo");
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<QString>("porcentagem");
        // With a total of 750, widths equal the values: from 0 to 5 in 2 px ticks gives 2, 4, and
        // then 5, clamped to the target; 5/750 ≈ 0.67% shows as 1%.
        QTest::newRow("sobe de 2 em 2") << qint64(0) << qint64(5) << QList<int>{2, 4, 5} << "1%";
        // Downwards, 5 → 3 → 1 → 0, clamped the same way.
        QTest::newRow("desce de 2 em 2") << qint64(5) << qint64(0) << QList<int>{3, 1, 0} << "0%";
    }

    void suave() {
        QFETCH(qint64, inicio);
        QFETCH(qint64, alvo);
        QFETCH(QList<int>, larguras);
        QFETCH(QString, porcentagem);
        // The start is set instantly, then the smooth move to alvo begins.
        Indicador().AtualizarProgressoInstantaneo(inicio, 750);
        Indicador().DefinirProgressoSuave(alvo, 750);
        QVERIFY(Timer()->isActive());
        // Ticked by hand: the widths in between are what matters, not the 10 ms pace.
        for (const int largura : larguras) {
            // The timer slot is called directly, one tick per expected width.
            Indicador().TimerTimer();
            QCOMPARE(Preenchimento()->width(), largura);
            // Reaching the target on a tick does not yet stop the timer.
            QVERIFY(Timer()->isActive());
        }
        QCOMPARE(Porcentagem(), porcentagem);
        // The tick after reaching the target stops the timer and leaves the width as it was.
        Indicador().TimerTimer();
        QVERIFY(!Timer()->isActive());
        QCOMPARE(Preenchimento()->width(), larguras.last());
    }

    void suaveComTotalZeroNaoLigaOTimer() {
        // With a zero total there is nothing to animate towards.
        Indicador().DefinirProgressoSuave(5, 0);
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
            Indicador().OnDownloadProgress(1000, passo.Lidos);
            QCOMPARE(Preenchimento()->width(), passo.Largura);
            QCOMPARE(Porcentagem(), QString(passo.Porcentagem));
        }
    }

    void semTamanhoNadaMuda_data() {
        QTest::addColumn<qint64>("tamanho");
        // An unknown size, -1, must change nothing.
        QTest::newRow("tamanho desconhecido") << qint64(-1);
        // A zero size must not divide by zero and changes nothing either.
        QTest::newRow("tamanho zero") << qint64(0);
    }

    void semTamanhoNadaMuda() {
        QFETCH(qint64, tamanho);
        Indicador().OnDownloadProgress(tamanho, 500);
        QCOMPARE(Preenchimento()->width(), 0);
        QCOMPARE(Porcentagem(), QString("0%"));
    }
};

QTEST_MAIN(TProgressoTest)
#include "TProgressoTest.moc"
