/*
 * Drives the main window against a local release service inside a temporary root, with the
 * window's messages captured instead of shown as boxes. init makes the root with its temp and
 * install folders and starts the service; Abrir publishes the releases, points the config at that
 * root, shows the window, waits for the listing and fills in the install folder; cleanup closes
 * the window, stops the service and restores write access before the root is removed. The tests
 * click the action button and follow the job through the status line, the bar, the folder field,
 * the lock files and the log, ending each wait on Terminou.
 */
#include "install/TravaDaInstalacao.h"
#include "platform/TTravaExclusiva.h"
#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/ZipDeTeste.h"
#include "view/componentes/Cores.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// How a transfer is made to fail, and what the window must then say.
enum class TFixture {
    PacoteSobrePasta,     // erp_update.zip is a folder with a file: the package cannot land
    ArquivoSobrePasta,    // the ticked file's name is such a folder, as a full disk refuses
    PastaSomenteLeitura,  // the ticked files' folder cannot be written
    ConexaoCortada,       // every attempt drops halfway, until the retries are spent
};

}  // namespace

// What the window shows while a job runs and after it ends: the status line and bar of its
// failure, its locks gone before its message, its folder fixed, a listing that can be retried.
class TTrabalhoNaJanelaTest : public QObject {
    Q_OBJECT

private:
    // A new root for every test; it holds temp, Tervalo and estado.
    std::unique_ptr<TPastaTemporaria> FRaiz;
    std::unique_ptr<TServicoReleases> FServico;
    // The open window and its captured messages; resetting it closes the window.
    TJanelaAberta FAberta{};

    fs::path Pasta() const { return FRaiz->Caminho() / "Tervalo"; }
    fs::path Temp() const { return FRaiz->Caminho() / "temp"; }
    fs::path Registro() const { return FRaiz->Caminho() / "estado" / "korvane.log"; }

    TPagePrincipal& Janela() { return *FAberta.Janela; }
    // Every message the window reported, in order.
    const QStringList& Mensagens() const { return FAberta.Mensagens->Informacoes; }
    QLabel* Baixar() { return Janela().findChild<QLabel*>("lblBaixar"); }
    QString Status() { return Janela().findChild<TPainel*>("pnlTitleProgress")->Caption(); }
    TShape* Barra() { return Janela().findChild<TShape*>("shapeProgress"); }
    QComboBox* Versoes() { return Janela().findChild<QComboBox*>("cbbSelecionar"); }
    QLineEdit* CampoDaPasta() { return Janela().findChild<QLineEdit*>("editDiretorio"); }
    void Clicar(const char* botao) {
        QTest::mouseClick(Janela().findChild<QToolButton*>(botao), Qt::LeftButton);
    }
    // A job is over once the action button is enabled again and a message was reported; both are
    // needed, since the button is enabled before any job starts.
    bool Terminou() { return Baixar()->isEnabled() && !Mensagens().isEmpty(); }

    // Serves the bytes at "/nome" and returns the name, URL, size and digest that a release entry
    // lists.
    TArquivoJson Publicar(const std::string& nome, const std::string& bytes,
                          TServicoReleases::TOpcoesArquivo opcoes = {}) {
        FServico->PublicarArquivo("/" + nome, bytes, opcoes);
        return {nome, FServico->Url("/" + nome), static_cast<std::int64_t>(bytes.size()),
                DigestDe(bytes)};
    }

    // The zip is built on disk only to get its bytes; it is then removed so the only copy left is
    // the served one.
    std::string Zip(const std::vector<TEntradaDeTeste>& entradas) {
        const auto arquivo = FRaiz->Caminho() / "pacote.zip";
        CriarZip(arquivo, entradas);
        std::string bytes = Ler(arquivo);
        fs::remove(arquivo);
        return bytes;
    }

    // 2000-byte blocks 20 ms apart: 40000 bytes take 20 blocks, about 0.4 s, enough time to act
    // while the transfer runs.
    static TServicoReleases::TOpcoesArquivo Lento() {
        TServicoReleases::TOpcoesArquivo opcoes;
        opcoes.TamanhoDoBloco = 2000;
        opcoes.AtrasoEntreBlocos = std::chrono::milliseconds(20);
        return opcoes;
    }

    void Abrir(std::vector<std::string> releases) {
        FServico->DefinirReleases(std::move(releases));
        // The config's temp folder and log folder are moved into the root, so the package lands in
        // Temp() and the log at Registro().
        TConfiguracao config = ConfiguracaoDeTeste(FServico->ApiUrl(), *FRaiz);
        config.Temp = Temp().string();
        config.PastaDoRegistro = Registro().parent_path();
        FAberta = MostrarJanela(config);
        QVERIFY(QTest::qWaitForWindowExposed(FAberta.Janela.get()));
        QTRY_VERIFY_WITH_TIMEOUT(ListagemTerminou(FAberta), 5000);
        // The install folder is typed in only after the listing has finished.
        CampoDaPasta()->setText(QString::fromStdString(Pasta().string()));
    }

private slots:
    void init() {
        FRaiz = std::make_unique<TPastaTemporaria>("korvane-trabalho");
        fs::create_directories(Temp());
        fs::create_directories(Pasta());
        FServico = std::make_unique<TServicoReleases>();
    }

    void cleanup() {
        // The window goes first, while the service it may still be talking to is alive.
        FAberta = {};
        FServico.reset();
        if (FRaiz) {
            // PastaSomenteLeitura leaves the install folder without write access, and the root
            // could not be removed with it that way; the check covers a failed init.
            fs::permissions(Pasta(), fs::perms::owner_all, fs::perm_options::add);
        }
        FRaiz.reset();
    }

    void falhaFicaNaLinhaDeStatusENaBarra_data() {
        QTest::addColumn<int>("fixture");
        QTest::newRow("pacote sem onde ficar") << int(TFixture::PacoteSobrePasta);
        QTest::newRow("arquivo sem onde ficar") << int(TFixture::ArquivoSobrePasta);
        QTest::newRow("pasta somente leitura") << int(TFixture::PastaSomenteLeitura);
        QTest::newRow("conexão cortada até o fim das tentativas") << int(TFixture::ConexaoCortada);
    }

    void falhaFicaNaLinhaDeStatusENaBarra() {
        QFETCH(int, fixture);
        const auto caso = TFixture(fixture);
        // 60000 bytes in 4000-byte blocks are 15 blocks.
        const std::string bytes(60000, 'b');
        TServicoReleases::TOpcoesArquivo opcoes;
        opcoes.TamanhoDoBloco = 4000;
        if (caso == TFixture::ConexaoCortada) {
            // An ETag and range support let the client try resuming, while every attempt is cut
            // halfway until the retries run out.
            opcoes.ETag = "\"v1\"";
            opcoes.AceitaIntervalos = true;
            opcoes.Falha = TServicoReleases::TFalha::CortarNoMeio;
        }
        // The two package cases publish a zip in system mode; the others publish a driver and
        // switch to the drivers mode.
        const bool pacote = caso == TFixture::PacoteSobrePasta || caso == TFixture::ConexaoCortada;
        if (pacote) {
            Abrir({ReleaseJson(
                "v1.2", "Notas",
                {Publicar("Tervalo-1.2.zip", Zip({{"Tervalo.exe", bytes}}), opcoes)})});
        } else {
            Abrir({ReleaseJson("drivers.3.1", "", {Publicar("Driver3.exe", bytes, opcoes)})});
            Clicar("btnDrivers");
        }
        switch (caso) {
            case TFixture::PacoteSobrePasta:
                // A folder holding a file at the path where the package is downloaded.
                fs::create_directories(Temp() / "erp_update.zip" / "dentro");
                break;
            case TFixture::ArquivoSobrePasta:
                // The same trick at the name of the file to be written into the install folder.
                fs::create_directories(Pasta() / "Driver3.exe" / "dentro");
                break;
            case TFixture::PastaSomenteLeitura:
                // Owner read and execute only; a user that can write anyway, such as root, makes
                // this case meaningless, hence the skip.
                fs::permissions(Pasta(), fs::perms::owner_read | fs::perms::owner_exec);
                if (::access(Pasta().c_str(), W_OK) == 0) {
                    QSKIP("this user writes into read-only folders");
                }
                break;
            case TFixture::ConexaoCortada:
                break;
        }

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 10000);

        QCOMPARE(Mensagens().size(), 1);
        // The status line must carry the first line of the failure message, trimmed, after "Falha:
        // ".
        QCOMPARE(Status(), "Falha: " + Mensagens()[0].section('\n', 0, 0).trimmed());
        // The fill turns the failure red; Preenchimento gives an optional colour.
        QCOMPARE(Barra()->Preenchimento(), std::optional<QColor>(Cores::VermelhoFalha));
        // The action button now offers to try again.
        QCOMPARE(Baixar()->text(), QString("Tentar Novamente"));
    }

    // A box left open must not keep another front end from installing: every lock of the job
    // is gone when its message is shown.
    void travasSaemAntesDaMensagem_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("status");
        // The bytes "Rar!" are served fine as a .rar, so the failure comes during installation.
        QTest::newRow("falha na instalação") << "Tervalo-1.2.rar" << 200;
        // A .zip answered with 404 fails during the download itself.
        QTest::newRow("falha no download") << "Tervalo-1.2.zip" << 404;
    }

    void travasSaemAntesDaMensagem() {
        QFETCH(QString, nome);
        QFETCH(int, status);
        TServicoReleases::TOpcoesArquivo opcoes;
        opcoes.Status = status;
        Abrir({ReleaseJson("v1.2", "Notas", {Publicar(nome.toStdString(), "Rar!", opcoes)})});
        // The package is saved as erp_update plus the served file's extension, in the temp folder.
        const fs::path pacote = Temp() / ("erp_update." + nome.section('.', -1).toStdString());
        bool pastaLivre = false;
        bool pacoteLivre = false;
        // The hook runs while the message is being reported, so both locks are tested at that very
        // moment.
        FAberta.Mensagens->AoInformar = [&](const QString&) {
            pastaLivre = TentarTravarPasta(Pasta()) != nullptr;
            // An empty error means the package lock could be taken.
            pacoteLivre = ErroDe([&] { TravarPacote(pacote); }).empty();
        };

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens().size(), 1);
        // Both locks were free before the message came, not only after it closed.
        QVERIFY(pastaLivre);
        QVERIFY(pacoteLivre);
    }

    // The folder the job writes to stays on screen; the modes can still be browsed, but the
    // status line and the final message stay the job's.
    void pastaFicaDuranteATransferencia() {
        Abrir({ReleaseJson("drivers.3.1", "",
                           {Publicar("Driver3.exe", std::string(40000, 'd'), Lento())}),
               ReleaseJson("v1.2", "Notas")});
        Clicar("btnDrivers");
        const QString pasta = CampoDaPasta()->text();

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        // One request seen by the service means the transfer is running.
        QTRY_VERIFY_WITH_TIMEOUT(FServico->ContarPedidos("/Driver3.exe") == 1, 5000);
        QVERIFY(!CampoDaPasta()->isEnabled());
        QVERIFY(!Janela().findChild<QWidget*>("imgDiretorio")->isEnabled());
        // An answer is ready in case the folder dialog were asked for.
        FAberta.Mensagens->Pastas = {QString::fromStdString((FRaiz->Caminho() / "outra").string())};
        QTest::mouseClick(Janela().findChild<QWidget*>("imgDiretorio"), Qt::LeftButton);
        // Clicking the disabled folder image must not ask for a folder at all.
        QVERIFY(FAberta.Mensagens->PedidosDePasta.isEmpty());
        const QString status = Status();
        QVERIFY2(status.startsWith("Baixando Driver3.exe"), qPrintable(status));
        QVERIFY(Janela().findChild<QToolButton*>("btnModeSystem")->isEnabled());
        // The modes can still be browsed: switching shows the system listing with v1.2.
        Clicar("btnModeSystem");
        QCOMPARE(Versoes()->currentText(), QString("v1.2"));
        // The status line still belongs to the driver job after the switch.
        QVERIFY(Status().startsWith("Baixando Driver3.exe"));
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 10000);

        QCOMPARE(Status(), QString("Concluído!"));
        // The folder field holds the folder the job used.
        QCOMPARE(CampoDaPasta()->text(), pasta);
        QCOMPARE(Mensagens(),
                 QStringList({"Arquivos baixados com sucesso em: \r\n" + pasta + "/"}));
        QVERIFY(CampoDaPasta()->isEnabled());
        QVERIFY(fs::exists(Pasta() / "Driver3.exe"));
    }

    // The listing normally runs once; one that failed or stopped at a page error is offered
    // again on the action button, and F5 lists again whenever no transfer runs.
    void listagemIncompletaPodeSerRepetida_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cortada");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("conexão cortada") << 200 << true;
    }

    void listagemIncompletaPodeSerRepetida() {
        QFETCH(int, status);
        QFETCH(bool, cortada);
        // Page 1 of the listing fails with the given status, or its connection is cut.
        FServico->DefinirStatusDaPagina(1, status);
        FServico->CortarPagina(1, cortada);
        Abrir({ReleaseJson("v1.2", "Notas")});
        // A single failure message, and no version listed.
        QTRY_COMPARE(Mensagens().size(), 1);
        QCOMPARE(Versoes()->count(), 0);
        QTRY_COMPARE(Baixar()->text(), QString("Tentar Novamente"));
        Clicar("btnDrivers");
        // The retry offer stays on the button in both modes.
        QCOMPARE(Baixar()->text(), QString("Tentar Novamente"));
        Clicar("btnModeSystem");

        // The page is restored, so the next click lists again.
        FServico->DefinirStatusDaPagina(1, 200);
        FServico->CortarPagina(1, false);
        QTest::mouseClick(Baixar(), Qt::LeftButton);
        // Clicking the button retries the listing, which now finds v1.2.
        QTRY_COMPARE_WITH_TIMEOUT(Versoes()->count(), 1, 5000);
        QCOMPARE(Versoes()->currentText(), QString("v1.2"));
        QCOMPARE(Baixar()->text(), QString("Baixar/Modificar"));
        // The successful retry adds no message.
        QCOMPARE(Mensagens().size(), 1);

        FServico->DefinirReleases({ReleaseJson("v1.3", "Nova"), ReleaseJson("v1.2", "Notas")});
        QTest::keyClick(&Janela(), Qt::Key_F5);
        // F5 lists again with no transfer running, and the newest release comes first and is
        // selected.
        QTRY_COMPARE_WITH_TIMEOUT(Versoes()->count(), 2, 5000);
        QCOMPARE(Versoes()->currentText(), QString("v1.3"));
    }

    void f5NaoListaDuranteATransferencia() {
        Abrir({ReleaseJson("v1.2", "Notas",
                           {Publicar("Tervalo-1.2.zip",
                                     Zip({{"Tervalo.exe", std::string(40000, 't')}}), Lento())})});
        // The listing requests made so far, to compare after F5.
        const int listagens = FServico->ContarPedidos(FServico->CaminhoDasReleases());
        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FServico->ContarPedidos("/Tervalo-1.2.zip") == 1, 5000);
        QTest::keyClick(&Janela(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 10000);
        // F5 pressed mid-transfer made no listing request.
        QCOMPARE(FServico->ContarPedidos(FServico->CaminhoDasReleases()), listagens);
    }

    // Closing on a running job leaves its line for support, with the folder in full.
    void fecharDuranteATransferenciaFicaNoRegistro() {
        Abrir({ReleaseJson("drivers.3.1", "",
                           {Publicar("Driver3.exe", std::string(40000, 'd'), Lento())})});
        Clicar("btnDrivers");
        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FServico->ContarPedidos("/Driver3.exe") == 1, 5000);
        // The queued answer true replies to the question asked when closing on a running job.
        FAberta.Mensagens->Respostas = {true};
        QVERIFY(Janela().close());

        const QString registro = QString::fromStdString(Ler(Registro()));
        // The whole log must be exactly this one line: a UTC timestamp ending in Z, the job's
        // fields, the full folder with a trailing slash, an empty copia and resultado="cancelado".
        QVERIFY2(registro.contains(QRegularExpression(
                     "^\\S+Z acao=\"baixar\" origem=\"janela\" modo=\"drivers\" "
                     "tag=\"drivers\\.3\\.1\" arquivo=\"Driver3\\.exe\" pasta=\"" +
                     QRegularExpression::escape(QString::fromStdString(Pasta().string())) +
                     "/\" copia=\"\" resultado=\"cancelado\"\n$")),
                 qPrintable(registro));
    }
};

QTEST_MAIN(TTrabalhoNaJanelaTest)
#include "TTrabalhoNaJanelaTest.moc"
