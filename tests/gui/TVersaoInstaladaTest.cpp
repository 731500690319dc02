/*
 * Drives the main window against a local release service and checks how it reads the version of
 * the executable in the chosen folder: the label, the "(instalada)" mark on the matching list
 * entry, and the question asked before installing the same or an older release. Each test starts
 * from init, which creates a fresh temporary root with an empty Tervalo folder and a new service,
 * and cleanup discards both. Releases are defined on the service before ABRIR_E_LISTAR opens the
 * window. Answers queued in Mensagens stand in for the user's replies to folder pickers and
 * questions.
 */
#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ExecutavelDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/ZipDeTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

// The version of the executable in the folder, on the window: shown, marked in the list, and
// asked about before a release that is not newer.
class TVersaoInstaladaTest : public QObject {
    Q_OBJECT

private:
    // Temporary root holding the install folder, temp, the log folder and scratch zips; it is
    // replaced for every test.
    std::unique_ptr<TPastaTemporaria> FRaiz;
    // Serves the release list and the package files; ContarPedidos on it shows whether the window
    // downloaded anything.
    std::unique_ptr<TServicoReleases> FServico;

    fs::path Pasta() const { return FRaiz->Caminho() / "Tervalo"; }

    // Builds a zip holding a Tervalo.exe that reports versao, publishes it under /nome, and
    // returns its entry with URL, size and digest. The scratch zip sits outside Pasta() and is
    // removed, so folder listings stay unaffected.
    TArquivoJson PublicarPacote(const std::string& nome, const std::string& versao) {
        const fs::path arquivo = FRaiz->Caminho() / "pacote.zip";
        CriarZip(arquivo, {{"Tervalo.exe", ExecutavelComVersao(versao)}});
        const std::string bytes = Ler(arquivo);
        fs::remove(arquivo);
        FServico->PublicarArquivo("/" + nome, bytes);
        return {nome, FServico->Url("/" + nome), static_cast<std::int64_t>(bytes.size()),
                DigestDe(bytes)};
    }

    TConfiguracao Configuracao() const {
        TConfiguracao config = ConfiguracaoDeTeste(FServico->ApiUrl(), *FRaiz);
        config.Temp = (FRaiz->Caminho() / "temp").string();
        // korvane.log is read from here after an installation.
        config.PastaDoRegistro = FRaiz->Caminho() / "registro";
        return config;
    }

    static QStringList Entradas(QWidget& janela) {
        const auto* lista = janela.findChild<QComboBox*>("cbbSelecionar");
        QStringList entradas;
        for (int i = 0; i < lista->count(); ++i) {
            entradas << lista->itemText(i);
        }
        return entradas;
    }

    // The installed version line's text; empty when it is hidden.
    static QString Instalada(QWidget& janela) {
        const auto* rotulo = janela.findChild<QLabel*>("lblVersaoInstalada");
        // isVisibleTo judges the label relative to the window, so the result does not depend on
        // whether the window itself is on screen.
        return rotulo->isVisibleTo(&janela) ? rotulo->text() : QString();
    }

    static void Clicar(QWidget& janela, const char* botao) {
        QTest::mouseClick(janela.findChild<QToolButton*>(botao), Qt::LeftButton);
    }

private slots:
    void init() {
        FRaiz = std::make_unique<TPastaTemporaria>("korvane-gui");
        fs::create_directories(FRaiz->Caminho() / "temp");
        fs::create_directories(Pasta());
        FServico = std::make_unique<TServicoReleases>();
    }

    void cleanup() {
        FServico.reset();
        FRaiz.reset();
    }

    void mostraEMarcaAInstaladaDaPastaEDoModo() {
        Escrever(Pasta() / "Tervalo.exe", ExecutavelComVersao("2.0.3.0"));
        Escrever(Pasta() / "Server.exe", ExecutavelComVersao("3.1"));
        const fs::path outra = FRaiz->Caminho() / "Outra";
        fs::create_directories(outra);
        Escrever(outra / "Tervalo.exe", ExecutavelComVersao("2.1"));
        FServico->DefinirReleases({ReleaseJson("v2.1", "", {}), ReleaseJson("v2.0.3", "", {}),
                                   ReleaseJson("comandas.3.1", "", {}),
                                   ReleaseJson("drivers.1.0", "", {})});
        ABRIR_E_LISTAR(aberta, Configuracao());
        QWidget& janela = *aberta.Janela;
        auto* lista = janela.findChild<QComboBox*>("cbbSelecionar");

        QCOMPARE(Instalada(janela), QString("Instalada: 2.0.3.0"));
        QCOMPARE(Entradas(janela), QStringList({"v2.1", "v2.0.3 (instalada)"}));
        // The newest entry stays selected even though an older one is installed.
        QCOMPARE(lista->currentIndex(), 0);

        // Another folder, through the picker.
        aberta.Mensagens->Pastas.push_back(QString::fromStdString(outra.string()));
        // The picker takes the queued folder as its answer; "2.1" in the file shows as 2.1.0.0.
        QTest::mouseClick(janela.findChild<QWidget*>("imgDiretorio"), Qt::LeftButton);
        QCOMPARE(Instalada(janela), QString("Instalada: 2.1.0.0"));
        QCOMPARE(Entradas(janela), QStringList({"v2.1 (instalada)", "v2.0.3"}));

        // A folder without the executable, then the other modes.
        aberta.Mensagens->Pastas.push_back(QString::fromStdString(FRaiz->Caminho().string()));
        QTest::mouseClick(janela.findChild<QWidget*>("imgDiretorio"), Qt::LeftButton);
        // The root holds only subfolders, so no Tervalo.exe is found: the label hides and no entry
        // is marked.
        QCOMPARE(Instalada(janela), QString());
        QCOMPARE(Entradas(janela), QStringList({"v2.1", "v2.0.3"}));
        janela.findChild<QLineEdit*>("editDiretorio")
            ->setText(QString::fromStdString(Pasta().string()));
        // editDiretorio was set back to the install folder first, so commands mode reads
        // Server.exe there.
        Clicar(janela, "btnComandas");
        QCOMPARE(Instalada(janela), QString("Instalada: 3.1.0.0"));
        QCOMPARE(Entradas(janela), QStringList({"comandas.3.1 (instalada)"}));
        Clicar(janela, "btnDrivers");
        QCOMPARE(Instalada(janela), QString());
        QCOMPARE(Entradas(janela), QStringList({"drivers.1.0"}));
        QVERIFY(aberta.Mensagens->Confirmacoes.isEmpty());
    }

    void perguntaAntesDaMesmaVersaoEDeUmaMaisAntiga() {
        const std::string instalada = ExecutavelComVersao("2.1.0.0");
        Escrever(Pasta() / "Tervalo.exe", instalada);
        FServico->DefinirReleases(
            {ReleaseJson("v2.1", "", {PublicarPacote("Tervalo-2.1.zip", "2.1")}),
             ReleaseJson("v2.0.0", "", {PublicarPacote("Tervalo-2.0.0.zip", "2.0.0")})});
        ABRIR_E_LISTAR(aberta, Configuracao());
        QWidget& janela = *aberta.Janela;
        auto* lista = janela.findChild<QComboBox*>("cbbSelecionar");
        auto* baixar = janela.findChild<QLabel*>("lblBaixar");
        const QString caption = baixar->text();

        // No, to both: nothing asked of the service, nothing in the folder changed.
        QTest::mouseClick(baixar, Qt::LeftButton);
        lista->setCurrentIndex(1);
        QTest::mouseClick(baixar, Qt::LeftButton);
        QCOMPARE(aberta.Mensagens->Confirmacoes,
                 QStringList({"A versão 2.1.0.0 já está instalada. Deseja reinstalar?",
                              "A versão instalada (2.1.0.0) é mais nova que a escolhida (2.0.0). "
                              "Deseja instalar a versão mais antiga?"}));
        // Gives a download that should not have started time to reach the service before the
        // counts are read.
        QTest::qWait(50);
        QCOMPARE(FServico->ContarPedidos("/Tervalo-2.1.zip"), 0);
        QCOMPARE(FServico->ContarPedidos("/Tervalo-2.0.0.zip"), 0);
        QCOMPARE(Listar(Pasta()), std::vector<std::string>({"Tervalo.exe"}));
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), instalada);
        QCOMPARE(baixar->text(), caption);
        QVERIFY(aberta.Mensagens->Informacoes.isEmpty());

        // Yes installs it, and the window shows what the folder holds now.
        aberta.Mensagens->Respostas.push_back(true);
        // The second entry, v2.0.0, is still selected, so this asks a third time and installs
        // 2.0.0; up to ten seconds are allowed for the download and install.
        QTest::mouseClick(baixar, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Instalada(janela), QString("Instalada: 2.0.0.0"), 10000);
        QCOMPARE(Entradas(janela), QStringList({"v2.1", "v2.0.0 (instalada)"}));
        QCOMPARE(aberta.Mensagens->Confirmacoes.size(), 3);
        QCOMPARE(FServico->ContarPedidos("/Tervalo-2.0.0.zip"), 1);
        const std::string registro = Ler(FRaiz->Caminho() / "registro" / "korvane.log");
        // The log line names both the replaced version and the new one.
        QVERIFY2(registro.find(R"(versao_substituida="2.1.0.0" versao_instalada="2.0.0.0" )"
                               R"(resultado="ok")") != std::string::npos,
                 registro.c_str());
    }
};

QTEST_MAIN(TVersaoInstaladaTest)
#include "TVersaoInstaladaTest.moc"
