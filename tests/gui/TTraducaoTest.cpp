/*
 * Tests the loading of Qt's own translations into Brazilian Portuguese and the window icon. One
 * test reads the buttons of the real folder dialog, another copies the German file beside the
 * program under the Portuguese name to prove that the copy beside the program is chosen first.
 * Each translation test removes its translator at the end, so later tests start without it.
 */
#include "app/TraducaoDoQt.h"
#include "tests/gui/TJanelaAberta.h"
#include "view/principal/TMensagensModais.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <filesystem>

namespace {

// The texts of the folder dialog's buttons, read while it is up.
QStringList BotoesDoSeletorDePasta() {
    // Filled by the timer's callback while EscolherPasta is still blocked in the dialog.
    QStringList textos;
    // A 10 ms poll, because EscolherPasta shows a modal dialog and returns only once it closes.
    auto* sondagem = new QTimer(qApp);
    QObject::connect(sondagem, &QTimer::timeout, [sondagem, &textos] {
        if (auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // The poll ends once the dialog is found, so only one dialog is read.
            sondagem->deleteLater();
            for (auto* botao : dialogo->findChild<QDialogButtonBox*>()->buttons()) {
                textos << botao->text();
            }
            // Rejecting the dialog after reading it is what lets EscolherPasta return.
            dialogo->reject();
        }
    });
    sondagem->start(10);
    TMensagensModais().EscolherPasta(QStringLiteral("Selecione onde instalar"), QString());
    return textos;
}

}  // namespace

class TTraducaoTest : public QObject {
    Q_OBJECT

private:
    TPastaTemporaria FPasta{"korvane-traducao"};

private slots:
    void seletorDePastaEBotoesPadraoEmPortugues() {
        QTranslator tradutor;
        // An empty folder means there is no copy beside the program, only Qt's own.
        QVERIFY(CarregarTraducaoDoQt(tradutor, QString()));
        // The real dialog, as the program shows it: the window's tests answer it themselves.
        const QStringList botoes = BotoesDoSeletorDePasta();
        QVERIFY2(botoes.contains("Cancelar"), qPrintable(botoes.join('|')));
        // Qt's standard buttons are translated too, mnemonic included.
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::No).buttons().at(0)->text(), QString("&Não"));
        QCoreApplication::removeTranslator(&tradutor);
    }

    // Windows ships the file next to the program; that copy wins over Qt's own folder.
    void arquivoAoLadoDoProgramaTemPreferencia() {
        // German is used only because its texts differ from Portuguese and so show which file was
        // loaded.
        const QString alemao = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
        const auto aoLado = FPasta.Caminho() / "programa";
        std::filesystem::create_directories(aoLado);
        // Named as the Portuguese file, so it is picked only if the folder beside the program is
        // searched first.
        std::filesystem::copy_file(alemao.toStdString(), aoLado / "qtbase_pt_BR.qm");
        QTranslator tradutor;
        QVERIFY(CarregarTraducaoDoQt(tradutor, QString::fromStdString(aoLado.string())));
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).buttons().at(0)->text(),
                 QString("Abbrechen"));
        QCoreApplication::removeTranslator(&tradutor);
    }

    void janelaTemOIconeDoPrograma() {
        TServicoReleases servico;
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QVERIFY(!aberta.Janela->windowIcon().isNull());
        // The first size the icon offers must be 256×256.
        QCOMPARE(aberta.Janela->windowIcon().availableSizes().value(0), QSize(256, 256));
    }
};

QTEST_MAIN(TTraducaoTest)
#include "TTraducaoTest.moc"
