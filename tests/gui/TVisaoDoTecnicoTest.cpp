/*
 * Opens the main window against a local release service and checks what a technician sees besides
 * fixed texts: release notes rendered from Markdown, "Marcar tudo" following the panel shown, the
 * status line naming the package in transit, the question on closing mid-transfer, and the return
 * to an idle look. init gives each test a fresh temporary root with a temp folder and a new
 * service, and cleanup drops both. Replies come from answers queued in Mensagens; with none
 * queued, the window receives No.
 */
#include "install/Caminhos.h"
#include "install/TArquivoTemporario.h"
#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/ZipDeTeste.h"
#include "view/componentes/TPainel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>

#include <filesystem>
#include <string>

namespace {

const QString kPerguntaAoFechar =
    "Uma transferência está em andamento. Deseja cancelá-la e fechar o Korvane?";

// The boxes of the add-ons panel. All of them must clear, even though only two add-ons have
// packages published here.
const char* const kCaixasDeAddons[] = {"chkFiadex",   "chkSpoolerDesk", "chkBibliox",
                                       "chkModelos",  "chkTemplates",   "chkTintaro",
                                       "chkAcessoIni"};

}  // namespace

// What a technician sees around the fixed texts: the notes, "Marcar tudo", the status line and
// the question on closing.
class TVisaoDoTecnicoTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TPastaTemporaria> FRaiz;
    std::unique_ptr<TServicoReleases> FServico;

    std::filesystem::path Temp() const { return FRaiz->Caminho() / "temp"; }
    std::filesystem::path Pasta() const { return FRaiz->Caminho() / "Tervalo"; }

    TConfiguracao Configuracao() const {
        TConfiguracao config = ConfiguracaoDeTeste(FServico->ApiUrl(), *FRaiz);
        config.Temp = Temp().string();
        return config;
    }

    TArquivoJson Publicar(const std::string& nome, const std::string& bytes,
                          TServicoReleases::TOpcoesArquivo opcoes = {}) {
        FServico->PublicarArquivo("/" + nome, bytes, opcoes);
        // The entry's digest is left empty. opcoes let the service misbehave or send an ETag.
        return {nome, FServico->Url("/" + nome), static_cast<std::int64_t>(bytes.size()), {}};
    }

    // Zip bytes for entradas, built through a scratch file in the root that is removed before
    // returning.
    std::string Zip(const std::vector<TEntradaDeTeste>& entradas) {
        const auto arquivo = FRaiz->Caminho() / "pacote.zip";
        CriarZip(arquivo, entradas);
        std::string bytes = Ler(arquivo);
        std::filesystem::remove(arquivo);
        return bytes;
    }

    static QCheckBox* Caixa(QWidget& janela, const char* nome) {
        return janela.findChild<QCheckBox*>(nome);
    }
    static void Clicar(QWidget& janela, const char* botao) {
        QTest::mouseClick(janela.findChild<QToolButton*>(botao), Qt::LeftButton);
    }
    static QLabel* Baixar(QWidget& janela) { return janela.findChild<QLabel*>("lblBaixar"); }
    static QString Status(QWidget& janela) {
        // The status line is the caption of a TPainel, not a label's text.
        return janela.findChild<TPainel*>("pnlTitleProgress")->Caption();
    }
    static void Preparar(TJanelaAberta& aberta, const std::filesystem::path& pasta) {
        // Types the folder into the edit box, so no picker answer needs to be queued.
        aberta.Janela->findChild<QLineEdit*>("editDiretorio")
            ->setText(QString::fromStdString(Utf8DeCaminho(pasta)));
    }
    static void Escolher(QWidget& janela, int indice) {
        auto* lista = janela.findChild<QComboBox*>("cbbSelecionar");
        lista->setCurrentIndex(indice);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. It
        // is emitted here so the window reacts as it would to a user picking the entry.
        emit lista->activated(indice);
    }

private slots:
    void init() {
        FRaiz = std::make_unique<TPastaTemporaria>("korvane-gui");
        std::filesystem::create_directories(Temp());
        FServico = std::make_unique<TServicoReleases>();
    }
    void cleanup() {
        FServico.reset();
        FRaiz.reset();
    }

    void notasDaReleaseEmMarkdown() {
        FServico->DefinirReleases({ReleaseJson(
            "v2.0",
            "## Tervalo 2.0.0\r\n\r\n**Atenção:** atualize os terminais.\r\n"
            "<!-- nota interna: não publicar -->\r\n\r\n| Módulo | Versão |\r\n|---|---|\r\n"
            "| Fiscal | 4.1 |\r\n\r\nVeja [as notas](https://example.com/notas).",
            {})});
        ABRIR_E_LISTAR(aberta, Configuracao());
        auto* notas = aberta.Janela->findChild<QTextBrowser*>("reDescricao");
        // In the plain text the heading and bold markers are gone, the CRLF pairs and blank line
        // collapse into one newline, and neither the HTML comment nor the table syntax leaves a
        // trace.
        const QString texto = notas->toPlainText();
        QVERIFY2(texto.startsWith("Tervalo 2.0.0\nAtenção: atualize os terminais."),
                 qPrintable(texto));
        for (const char* cru : {"##", "**", "|", "nota interna", "<!--"}) {
            QVERIFY2(!texto.contains(cru), cru);
        }
        // The link survives as an anchor whose target is the URL from the Markdown.
        QCOMPARE(notas->document()->find("as notas").charFormat().anchorHref(),
                 QString("https://example.com/notas"));
    }

    // Unticked in DRIVERS, then ADD-ONS shown with every box ticked: the box must say so, so
    // that a click clears them instead of ticking them all.
    void marcarTudoSegueOPainelMostrado() {
        FServico->DefinirReleases({
            ReleaseJson("drivers.2.1", "",
                        {Publicar("driver-epson-tm-t20.zip", "e"), Publicar("Driver5.exe", "5")}),
            ReleaseJson("add-ons.2.0", "",
                        {Publicar("Bibliox.zip", "b"), Publicar("Modelos.zip", "m")}),
        });
        ABRIR_E_LISTAR(aberta, Configuracao());
        QWidget& janela = *aberta.Janela;
        QCheckBox* marcarTudo = Caixa(janela, "chkMarcarTudo");

        // Drivers opens with both of its boxes ticked, so Marcar tudo is ticked, and one click
        // clears both.
        Clicar(janela, "btnDrivers");
        QVERIFY(marcarTudo->isChecked());
        QTest::mouseClick(marcarTudo, Qt::LeftButton);
        QVERIFY(!marcarTudo->isChecked());
        QVERIFY(!Caixa(janela, "chkEpsonTmT20")->isChecked());
        QVERIFY(!Caixa(janela, "chkDriver5")->isChecked());

        // Add-ons still have their boxes ticked, and Marcar tudo follows them instead of keeping
        // the state cleared in drivers. One click then clears every add-on box.
        Clicar(janela, "btnModeAddons");
        QVERIFY(Caixa(janela, "chkBibliox")->isChecked());
        QVERIFY(marcarTudo->isChecked());
        QTest::mouseClick(marcarTudo, Qt::LeftButton);
        for (const char* nome : kCaixasDeAddons) {
            QVERIFY2(!Caixa(janela, nome)->isChecked(), nome);
        }
        QVERIFY(!marcarTudo->isChecked());

        // One box of two: not all; both: all.
        QTest::mouseClick(Caixa(janela, "chkBibliox"), Qt::LeftButton);
        QVERIFY(!marcarTudo->isChecked());
        QTest::mouseClick(Caixa(janela, "chkModelos"), Qt::LeftButton);
        QVERIFY(marcarTudo->isChecked());

        Clicar(janela, "btnDrivers");
        // Back in drivers the box reads as ticked. Clearing it leaves nothing selected, so Baixar
        // only informs the user and requests no file.
        QVERIFY(marcarTudo->isChecked());
        QTest::mouseClick(marcarTudo, Qt::LeftButton);
        QTest::mouseClick(Baixar(janela), Qt::LeftButton);
        QCOMPARE(aberta.Mensagens->Informacoes,
                 QStringList({"Nenhum arquivo selecionado para download."}));
        QCOMPARE(FServico->ContarPedidos("/driver-epson-tm-t20.zip"), 0);
        QCOMPARE(FServico->ContarPedidos("/Driver5.exe"), 0);
    }

    // The status line names the package while it arrives; closing asks first, No keeps the
    // transfer, Yes cancels it and leaves what arrived for a resume.
    void pacoteNoStatusEPerguntaAoFechar() {
        // With the TravarNoMeio failure and an ETag on the package, the transfer is still running
        // when the window is closed.
        TServicoReleases::TOpcoesArquivo travado;
        travado.Falha = TServicoReleases::TFalha::TravarNoMeio;
        travado.ETag = "\"v12\"";
        FServico->DefinirReleases({ReleaseJson(
            "v1.2", "", {Publicar("Tervalo-1.2.zip", std::string(256 * 1024, 'z'), travado)})});
        ABRIR_E_LISTAR(aberta, Configuracao());
        Preparar(aberta, Pasta());
        QWidget& janela = *aberta.Janela;

        QTest::mouseClick(Baixar(janela), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Status(janela), QString("Baixando Tervalo-1.2.zip (1/1)"), 5000);
        // The download goes to erp_update.zip in temp, and CaminhoTemporarioDe gives the name of
        // its partial file.
        const auto parte = CaminhoTemporarioDe(Temp() / "erp_update.zip");
        QTRY_VERIFY_WITH_TIMEOUT(
            std::filesystem::exists(parte) && std::filesystem::file_size(parte) > 0, 5000);

        // No answer is queued, which means No: close is refused, and the transfer, the disabled
        // Baixar and the status all stay as they were.
        QVERIFY(!janela.close());
        QCOMPARE(aberta.Mensagens->Confirmacoes, QStringList({kPerguntaAoFechar}));
        QVERIFY(janela.isVisible());
        QVERIFY(!Baixar(janela)->isEnabled());
        QCOMPARE(Status(janela), QString("Baixando Tervalo-1.2.zip (1/1)"));

        aberta.Mensagens->Respostas.push_back(true);
        // With Yes the window closes at once, no message reports the cancellation, and the partial
        // file is left in place.
        QVERIFY(janela.close());
        QCOMPARE(aberta.Mensagens->Confirmacoes.size(), 2);
        QVERIFY(!janela.isVisible());
        QVERIFY(aberta.Mensagens->Informacoes.isEmpty());
        QVERIFY(std::filesystem::exists(parte));
    }

    void fecharSemTransferenciaNaoPergunta() {
        FServico->DefinirReleases({ReleaseJson("v1.2", "", {})});
        ABRIR_E_LISTAR(aberta, Configuracao());
        // With no transfer running, close succeeds and asks nothing.
        QVERIFY(aberta.Janela->close());
        QVERIFY(aberta.Mensagens->Confirmacoes.isEmpty());
    }

    // A green "Concluído!" and "Pronto!" belong to the release installed, not to the next one
    // chosen, nor to another mode.
    void outraReleaseOuModoVoltaAoRepouso() {
        FServico->DefinirReleases({
            ReleaseJson("v1.2", "", {Publicar("Tervalo-1.2.zip", Zip({{"Tervalo.exe", "12"}}))}),
            ReleaseJson("v1.1", "", {Publicar("Tervalo-1.1.zip", Zip({{"Tervalo.exe", "11"}}))}),
        });
        TConfiguracao config = Configuracao();
        // korvane.log is read from this folder at the end.
        config.PastaDoRegistro = FRaiz->Caminho() / "estado";
        ABRIR_E_LISTAR(aberta, config);
        Preparar(aberta, Pasta());
        QWidget& janela = *aberta.Janela;
        auto* porcentagem = janela.findChild<TPainel*>("pnlTitlePorcentagem");
        // Clears earlier messages so the wait matches only this installation's success message,
        // then checks the finished look.
        const auto instalar = [&] {
            aberta.Mensagens->Informacoes.clear();
            QTest::mouseClick(Baixar(janela), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(aberta.Mensagens->Informacoes,
                                      QStringList({"Arquivo baixados com sucesso"}), 5000);
            QCOMPARE(Status(janela), QString("Concluído!"));
            QCOMPARE(Baixar(janela)->text(), QString("Pronto!"));
            QCOMPARE(porcentagem->Caption(), QString("100%"));
        };
        // The idle look: the waiting status, 0%, the usual caption and an empty progress bar.
        const auto emRepouso = [&] {
            QCOMPARE(Status(janela), QString("Aguardando ação"));
            QCOMPARE(porcentagem->Caption(), QString("0%"));
            QCOMPARE(Baixar(janela)->text(), QString("Baixar/Modificar"));
            QCOMPARE(janela.findChild<QWidget*>("shapeProgress")->width(), 0);
        };

        instalar();
        // Choosing v1.1 after installing v1.2 must drop the finished look.
        Escolher(janela, 1);
        emRepouso();
        // Installs v1.1 over the Tervalo.exe that v1.2 left, which produces a backup copy.
        instalar();
        Clicar(janela, "btnDrivers");
        emRepouso();

        // One line per installation for support, the backup named.
        const QString registro =
            QString::fromStdString(Ler(config.PastaDoRegistro / "korvane.log"));
        const QStringList linhas = registro.split('\n');
        // Two installations write two lines; splitting after the final newline adds an empty third
        // part, hence 3.
        QCOMPARE(linhas.size(), 3);
        const QRegularExpression primeira(
            "^\\S+Z acao=\"instalar\" origem=\"janela\" modo=\"sistema\" tag=\"v1\\.2\" "
            "arquivo=\"Tervalo-1\\.2\\.zip\" pasta=\"[^\"]+\" copia=\"\" resultado=\"ok\"$");
        // The first install found no Tervalo.exe in the folder, so copia is empty.
        QVERIFY2(primeira.match(linhas[0]).hasMatch(), qPrintable(linhas[0]));
        const QRegularExpression segunda(
            "tag=\"v1\\.1\".*copia=\"/[^\"]+/Tervalo_\\d{8}_\\d{6}\\.exe\"");
        // The second names the backup by absolute path as Tervalo_ followed by an eight-digit date
        // and a six-digit time.
        QVERIFY2(segunda.match(linhas[1]).hasMatch(), qPrintable(linhas[1]));
    }
};

QTEST_MAIN(TVisaoDoTecnicoTest)
#include "TVisaoDoTecnicoTest.moc"
