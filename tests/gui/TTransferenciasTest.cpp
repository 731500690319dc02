/*
 * Tests the window's download and install flows end to end against a local release service. Each
 * test publishes files on FServico with chosen HTTP behaviour, opens the window through ABRIR with
 * the installation folder under a fresh temporary root, presses the download label, waits for
 * Terminou, then checks messages, captions, folder and temp contents and how many requests each
 * URL got. TGravadorDeProgresso is created last inside ABRIR and logs every distinct status and
 * percent caption, so tests can assert values that only exist mid-transfer. init and cleanup give
 * each test its own root, service and window; the helpers below need ABRIR to have run first.
 */
#include "install/Caminhos.h"
#include "install/TArquivoTemporario.h"
#include "install/TCacheDaLoja.h"
#include "install/TReivindicacaoNaLoja.h"
#include "platform/TArquivoProprio.h"
#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/ZipDeTeste.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using TLista = std::vector<std::string>;

// Expected digest-mismatch text, shared by the package flow (prefix "Erro no download: ") and the
// ticked-files flow (prefix "Erro ao baixar arquivos: ").
const QString kErroDeDigest = "Arquivo corrompido: o SHA-256 não confere.";

// Converts through UTF-8 so a path with non-ASCII characters compares equal to what the window
// shows and reports.
QString Texto(const std::filesystem::path& caminho) {
    return QString::fromStdString(Utf8DeCaminho(caminho));
}

// Full-match pattern for literal text: escaping keeps characters such as "." or "(" literal, and
// anchoring rejects any extra text before or after.
QString Exato(const QString& texto) {
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(texto));
}

// Prefix-only pattern, for messages whose tail after a known start is not fixed.
QString ComecaCom(const QString& texto) {
    return "^" + QRegularExpression::escape(texto);
}

// Every change of the status line and the percent caption. The transfers change them only in
// steps the worker waits for, and each step reaches the window as an event of its own, so
// looking at every event the window gets sees each value.
class TGravadorDeProgresso : public QObject {
public:
    // Both panels are looked up once by object name, so the recorder must be built after the
    // window, which is why ABRIR creates it as its last step.
    explicit TGravadorDeProgresso(QWidget& janela)
        : FStatus(janela.findChild<TPainel*>("pnlTitleProgress")),
          FPorcentagem(janela.findChild<TPainel*>("pnlTitlePorcentagem")) {
        // Only events delivered to the window object itself trigger a snapshot, and each one reads
        // both captions, whichever changed.
        janela.installEventFilter(this);
    }

    // Captions in the order seen, with consecutive repeats collapsed by Gravar; Porcentagens
    // follows the same rule.
    QStringList Status;
    QStringList Porcentagens;

    // Keeps order, so a test can compare the exact sequence of "Baixando ..." lines.
    QStringList StatusQueComecamCom(const QString& inicio) const {
        return Status.filter(QRegularExpression(ComecaCom(inicio)));
    }

protected:
    // Returns false so every event still reaches the window; the filter only observes.
    bool eventFilter(QObject*, QEvent*) override {
        Gravar(Status, FStatus->Caption());
        Gravar(Porcentagens, FPorcentagem->Caption());
        return false;
    }

private:
    // Appends only when the value differs from the last entry: "0%", "0%", "40%", "0%" is stored
    // as "0%", "40%", "0%".
    static void Gravar(QStringList& lista, const QString& valor) {
        if (lista.isEmpty() || lista.last() != valor) {
            lista.append(valor);
        }
    }

    TPainel* FStatus;
    TPainel* FPorcentagem;
};

// One installation-failure case; Zip is used when it has entries, otherwise Bruto is published as
// is (see the test body).
struct TFalhaDeInstalacao {
    // Row name shown by QtTest for this case.
    const char* Linha;
    std::string Nome;                   // the package as published
    std::vector<TEntradaDeTeste> Zip;   // its entries, or
    std::string Bruto;                  // its bytes when not a ZIP
    bool PastaComPastaNoLugar = false;  // leia.txt is a folder with a file in it
    bool PastaImpossivel = false;       // the folder's parent is a file
    const char* Mensagem;               // pattern, "{pasta}" stands for the folder
    // Expected text of the download label once the failure has been reported.
    const char* Caption;
};

// Four cases, each expecting the folder to keep exactly its prior contents; they differ in the
// package sent, the message pattern and the label caption left behind, e.g. the last keeps
// "Instalando...".
const TFalhaDeInstalacao kFalhasDeInstalacao[] = {
    {"entrada que sai da pasta",
     "Tervalo-1.2.zip",
     {{"Tervalo.exe", "novo"}, {"../fora.txt", "fora"}},
     "",
     false,
     false,
     "^Erro na instalação: O ZIP contém uma entrada que sai da pasta: \\.\\./fora\\.txt$",
     "Tentar de novo"},
    {"extração que falha devolve o executável",
     "Tervalo-1.2.zip",
     {{"Tervalo.exe", "novo"}, {"leia.txt", "leia"}},
     "",
     true,
     false,
     "^Erro na instalação: .*leia\\.txt",
     "Tentar de novo"},
    {"formato não suportado",
     "Tervalo-1.2.rar",
     {},
     "Rar!",
     false,
     false,
     "^Erro na instalação: Formato de pacote não suportado: \\.rar$",
     "Tentar de novo"},
    {"pasta que não pode ser criada",
     "Tervalo-1.2.zip",
     {{"Tervalo.exe", "novo"}},
     "",
     false,
     true,
     "^Não foi possível criar a pasta: {pasta}$",
     "Instalando..."},
};

}  // namespace

// Lists the releases, opens the window with the installation folder at Pasta() and records
// its progress texts from then on.
#define ABRIR(...)                                                              \
    do {                                                                        \
        FServico->DefinirReleases(__VA_ARGS__);                                 \
        TConfiguracao config = ConfiguracaoDeTeste(FServico->ApiUrl(), *FRaiz); \
        config.Temp = Temp().string();                                          \
        config.CacheDaLoja = FCacheDaLoja;                                      \
        ABRIR_E_LISTAR(aberta, config);                                         \
        FAberta = std::move(aberta);                                            \
        DefinirPasta(Pasta());                                                  \
        FGravador = std::make_unique<TGravadorDeProgresso>(Janela());           \
    } while (false)

// QtTest runs every private slot as a test, calling init before and cleanup after each one, and
// runs a _data slot first to supply rows for the slot of the same name.
class TTransferenciasTest : public QObject {
    Q_OBJECT

private:
    // Temporary root from which every path of a test is derived: Pasta, Temp, the cache and any
    // "outra" or "ocupado" folder.
    std::unique_ptr<TPastaTemporaria> FRaiz;
    // Local HTTP service serving the release list and the published files, and counting the
    // requests per path.
    std::unique_ptr<TServicoReleases> FServico;
    // The opened window together with the sink that collects its informational messages.
    TJanelaAberta FAberta{};
    // Progress recorder; reset in cleanup before the window it watches.
    std::unique_ptr<TGravadorDeProgresso> FGravador;
    std::filesystem::path FCacheDaLoja;  // empty: none

    std::filesystem::path Raiz() const { return FRaiz->Caminho(); }
    std::filesystem::path Pasta() const { return Raiz() / "Tervalo"; }
    std::filesystem::path Temp() const { return Raiz() / "temp"; }

    // Dereferences FAberta.Janela, so it is only valid after ABRIR or ABRIR_E_LISTAR.
    TPagePrincipal& Janela() { return *FAberta.Janela; }
    // Messages reported by the window, in order; tests compare the whole list so that any extra
    // message fails them.
    const QStringList& Mensagens() const { return FAberta.Mensagens->Informacoes; }
    QLabel* Baixar() { return Janela().findChild<QLabel*>("lblBaixar"); }
    QString Status() { return Janela().findChild<TPainel*>("pnlTitleProgress")->Caption(); }
    QString Porcentagem() { return Janela().findChild<TPainel*>("pnlTitlePorcentagem")->Caption(); }
    // Finds the tool button by object name and clicks it with the left button.
    void Clicar(const char* botao) {
        QTest::mouseClick(Janela().findChild<QToolButton*>(botao), Qt::LeftButton);
    }
    // Sets the folder edit's text; some tests call it during a transfer to prove the press already
    // fixed the folder.
    void DefinirPasta(const std::filesystem::path& pasta) {
        Janela().findChild<QLineEdit*>("editDiretorio")->setText(Texto(pasta));
    }
    // Finished means the label is enabled again and at least one message has arrived; a second
    // press needs the messages cleared first or this is true at once.
    bool Terminou() { return Baixar()->isEnabled() && !Mensagens().isEmpty(); }

    // Publishes bytes at /<arquivo> and describes them as the release list does.
    TArquivoJson Publicar(const std::string& nome, const std::string& bytes,
                          TServicoReleases::TOpcoesArquivo opcoes = {}, std::string arquivo = {}) {
        // The URL path defaults to the listed name; they differ when a test lists "Server.exe"
        // served at "/Server-2.1.exe", or "../Driver3.exe" served at "/Driver3.exe".
        if (arquivo.empty()) {
            arquivo = nome;
        }
        FServico->PublicarArquivo("/" + arquivo, bytes, opcoes);
        // Size and digest come from the bytes actually served, so the listing matches the download
        // unless a test then overwrites Digest.
        return {nome, FServico->Url("/" + arquivo), static_cast<std::int64_t>(bytes.size()),
                DigestDe(bytes)};
    }

    // Builds the archive on disk, reads its bytes back and deletes the file, so the root keeps no
    // stray pacote.zip.
    std::string Zip(const std::vector<TEntradaDeTeste>& entradas) {
        const auto arquivo = Raiz() / "pacote.zip";
        CriarZip(arquivo, entradas);
        std::string bytes = Ler(arquivo);
        std::filesystem::remove(arquivo);
        return bytes;
    }

    // Small blocks with a pause, so each file raises several progress events.
    static TServicoReleases::TOpcoesArquivo AosPoucos() {
        TServicoReleases::TOpcoesArquivo opcoes;
        opcoes.TamanhoDoBloco = 4000;
        opcoes.AtrasoEntreBlocos = std::chrono::milliseconds(2);
        return opcoes;
    }

private slots:
    // A fresh root per test; Temp is created up front because config.Temp points at it and tests
    // list its contents.
    void init() {
        FRaiz = std::make_unique<TPastaTemporaria>("korvane-gui");
        std::filesystem::create_directories(Temp());
        FServico = std::make_unique<TServicoReleases>();
    }

    // The cache path is cleared for the next test, the recorder goes before the window whose
    // panels it reads, and the root is removed last, after everything that was given its paths.
    void cleanup() {
        FCacheDaLoja.clear();
        FGravador.reset();
        FAberta = {};
        FServico.reset();
        FRaiz.reset();
    }

    // The package's own progress reaches the indicator on the UI thread while the worker waits.
    void progressoDoPacoteMoveAIndicacao_data() {
        // Rows give the HTTP status, whether the length header is left out, and the expected bar
        // width and percent caption after the message arrives.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("semContentLength");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("porcentagem");
        // A 20000-byte file with Content-Length ends at the full 750-pixel width and "100%";
        // without the header the total is unknown and the bar stays at 0 and "0%"; a 404 brings no
        // bytes.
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
        ABRIR({ReleaseJson("v1.2", "Notas",
                           {Publicar("Tervalo.exe", std::string(20000, 'x'), opcoes)})});

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        // Waits only for a message, not for Terminou, since the check is about the indicator
        // alone.
        QTRY_VERIFY_WITH_TIMEOUT(!Mensagens().isEmpty(), 5000);
        QCOMPARE(Janela().findChild<TShape*>("shapeProgress")->width(), largura);
        QCOMPARE(Porcentagem(), porcentagem);
    }

    void sistemaInstalaOZipComSubpastaECopia() {
        // An existing Tervalo.exe, so the install must keep it as a backup copy.
        std::filesystem::create_directories(Pasta());
        Escrever(Pasta() / "Tervalo.exe", "velho");
        // The explicit "Relatorios/" entry checks that directory entries are created as folders.
        const std::string pacote = Zip(
            {{"Tervalo.exe", "novo"}, {"Relatorios/", ""}, {"Relatorios/vendas.rpt", "vendas"}});
        ABRIR({ReleaseJson("v1.2", "Notas", {Publicar("Tervalo-1.2.zip", pacote)}),
               ReleaseJson("v1.1", "Antiga", {Publicar("Tervalo-1.1.zip", "velho")})});

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens(), QStringList({"Arquivo baixados com sucesso"}));
        // Listar gives sorted relative paths with a trailing "/" for folders; the backup sorts
        // after "Tervalo.exe" because '_' (0x5F) is above '.' (0x2E), so it lands at index 3.
        const TLista conteudo = Listar(Pasta());
        QCOMPARE(conteudo.size(), std::size_t(4));
        QCOMPARE(conteudo[0], std::string("Relatorios/"));
        QCOMPARE(conteudo[1], std::string("Relatorios/vendas.rpt"));
        QCOMPARE(conteudo[2], std::string("Tervalo.exe"));
        // The backup name is "Tervalo_", eight digits, "_", six digits and ".exe"; on mismatch the
        // actual name is printed.
        QVERIFY2(QRegularExpression(R"(^Tervalo_\d{8}_\d{6}\.exe$)")
                     .match(QString::fromStdString(conteudo[3]))
                     .hasMatch(),
                 conteudo[3].c_str());
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string("novo"));
        QCOMPARE(Ler(Pasta() / conteudo[3]), std::string("velho"));
        QCOMPARE(Ler(Pasta() / "Relatorios" / "vendas.rpt"), std::string("vendas"));
        // The downloaded package stays in Temp as erp_update.zip, byte for byte.
        QCOMPARE(Ler(Temp() / "erp_update.zip"), pacote);

        QCOMPARE(Status(), QString("Concluído!"));
        QCOMPARE(Baixar()->text(), QString("Pronto!"));
        QCOMPARE(Porcentagem(), QString("100%"));
        // The status already reads "Concluído!" at the end, so the processing step is only visible
        // through the recorder.
        QVERIFY(FGravador->Status.contains("Processando arquivos..."));
    }

    void comandasCopiaOExecutavelParaServerNumaPastaNova() {
        // The comandas release lists Server.exe but serves it at another URL path; the folder does
        // not exist beforehand.
        ABRIR({ReleaseJson("comandas.2.1", "Notas",
                           {Publicar("Server.exe", "server 2.1", {}, "Server-2.1.exe")})});
        Clicar("btnComandas");

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens(), QStringList({"Arquivo baixados com sucesso"}));
        QCOMPARE(Listar(Pasta()), TLista{"Server.exe"});
        QCOMPARE(Ler(Pasta() / "Server.exe"), std::string("server 2.1"));
        // The executable is also kept in Temp, as erp_update.exe.
        QCOMPARE(Ler(Temp() / "erp_update.exe"), std::string("server 2.1"));
        QCOMPARE(Baixar()->text(), QString("Pronto!"));
    }

    // The press fixes the mode, the release's file and the folder: a click on COMANDAS and a
    // new folder typed while the package downloads must not install it over Server.exe.
    void trocaDeModoDuranteODownloadInstalaOQueFoiPedido() {
        // Both executables exist so the test can tell which one the install touched.
        std::filesystem::create_directories(Pasta());
        Escrever(Pasta() / "Tervalo.exe", "velho");
        Escrever(Pasta() / "Server.exe", "server velho");
        TServicoReleases::TOpcoesArquivo lento;
        lento.TamanhoDoBloco = 2000;
        lento.AtrasoEntreBlocos = std::chrono::milliseconds(20);
        // Bytes that do not compress, so the package takes a while to arrive.
        std::string ruido(30000, '\0');
        // Each step advances the seed and keeps its top eight bits, giving bytes with no runs for
        // the ZIP to shrink.
        unsigned semente = 12345;
        for (char& c : ruido) {
            semente = semente * 1103515245u + 12345u;
            c = static_cast<char>(semente >> 24);
        }
        // About 30000 bytes in 2000-byte blocks with 20 ms pauses take at least fifteen pauses to
        // arrive, leaving time to change the window meanwhile.
        const std::string pacote = Zip({{"Tervalo.exe", "novo"}, {"leia.txt", ruido}});
        ABRIR({ReleaseJson("v1.2", "Notas", {Publicar("Tervalo-1.2.zip", pacote, lento)}),
               ReleaseJson("comandas.2.1", "Notas",
                           {Publicar("Server.exe", "server 2.1", {}, "Server-2.1.exe")})});

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        // Waits until the package request has started, so the mode click and the folder change
        // fall inside the download.
        QTRY_VERIFY_WITH_TIMEOUT(FServico->ContarPedidos("/Tervalo-1.2.zip") == 1, 5000);
        Clicar("btnComandas");
        DefinirPasta(Raiz() / "outra");
        // The combo now shows the comandas release, proving the window itself did switch.
        QCOMPARE(Janela().findChild<QComboBox*>("cbbSelecionar")->currentText(),
                 QString("comandas.2.1"));
        // Processing has not begun yet, so both changes came before the install step.
        QVERIFY(!FGravador->Status.contains("Processando arquivos..."));
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 10000);

        QCOMPARE(Mensagens(), QStringList({"Arquivo baixados com sucesso"}));
        const TLista conteudo = Listar(Pasta());
        QCOMPARE(conteudo.size(), std::size_t(4));
        QCOMPARE(conteudo[0], std::string("Server.exe"));
        QCOMPARE(conteudo[1], std::string("Tervalo.exe"));
        QVERIFY2(QRegularExpression(R"(^Tervalo_\d{8}_\d{6}\.exe$)")
                     .match(QString::fromStdString(conteudo[2]))
                     .hasMatch(),
                 conteudo[2].c_str());
        // "leia.txt" sorts last because uppercase letters come before lowercase in byte order.
        QCOMPARE(conteudo[3], std::string("leia.txt"));
        // Server.exe keeps its old content and its URL gets no request, so the comandas mode never
        // ran.
        QCOMPARE(Ler(Pasta() / "Server.exe"), std::string("server velho"));
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string("novo"));
        QCOMPARE(Ler(Pasta() / conteudo[2]), std::string("velho"));
        QVERIFY(!std::filesystem::exists(Raiz() / "outra"));
        QCOMPARE(FServico->ContarPedidos("/Server-2.1.exe"), 0);
        // Temp holds only the package, no erp_update.exe from the other mode.
        QCOMPARE(Listar(Temp()), TLista{"erp_update.zip"});
    }

    void falhaNoDownloadDoPacoteNaoInstala_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("digestErrado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("404") << 404 << false << "Erro no download: HTTP 404";
        // The digest row serves correct bytes with status 200 but lists a different SHA-256.
        QTest::newRow("SHA-256 errado") << 200 << true << "Erro no download: " + kErroDeDigest;
    }

    void falhaNoDownloadDoPacoteNaoInstala() {
        QFETCH(int, status);
        QFETCH(bool, digestErrado);
        QFETCH(QString, mensagem);
        std::filesystem::create_directories(Pasta());
        Escrever(Pasta() / "Tervalo.exe", "velho");
        // A package left in Temp by an earlier run must survive a failed download unchanged.
        Escrever(Temp() / "erp_update.zip", "pacote anterior");
        TServicoReleases::TOpcoesArquivo opcoes;
        opcoes.Status = status;
        TArquivoJson pacote = Publicar("Tervalo-1.2.zip", Zip({{"Tervalo.exe", "novo"}}), opcoes);
        if (digestErrado) {
            // Only the listed digest changes; the server still serves the real package.
            pacote.Digest = DigestDe("outra coisa");
        }
        ABRIR({ReleaseJson("v1.2", "Notas", {pacote})});

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens(), QStringList({mensagem}));
        // After a failed download the label offers "Tentar Novamente".
        QCOMPARE(Baixar()->text(), QString("Tentar Novamente"));
        QCOMPARE(Listar(Pasta()), TLista{"Tervalo.exe"});
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string("velho"));
        QCOMPARE(Listar(Temp()), TLista{"erp_update.zip"});
        QCOMPARE(Ler(Temp() / "erp_update.zip"), std::string("pacote anterior"));
    }

    // The press takes the drops up by itself until its retries are spent; the second press
    // asks only for what the dropped connections did not bring.
    void pacoteCortadoContinuaNoTentarNovamente() {
        std::filesystem::create_directories(Pasta());
        Escrever(Pasta() / "Tervalo.exe", "velho");
        const std::string bytes = Zip({{"Tervalo.exe", std::string(50'000, 'n')}});
        TServicoReleases::TOpcoesArquivo opcoes;
        // An ETag and range support let the client resume instead of starting over.
        opcoes.ETag = "\"pacote-1.2\"";
        opcoes.AceitaIntervalos = true;
        // Each connection is dropped partway, so every retry of the first press fails too.
        opcoes.Falha = TServicoReleases::TFalha::CortarNoMeio;
        ABRIR({ReleaseJson("v1.2", "Notas", {Publicar("Tervalo-1.2.zip", bytes, opcoes)})});

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);
        QCOMPARE(Mensagens().size(), 1);
        QVERIFY2(Mensagens()[0].startsWith("Erro no download: A conexão caiu no meio"),
                 qPrintable(Mensagens()[0]));
        QCOMPARE(Baixar()->text(), QString("Tentar Novamente"));
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string("velho"));

        // Republishing the same bytes without the failure lets the second press finish.
        opcoes.Falha = TServicoReleases::TFalha::Nenhuma;
        Publicar("Tervalo-1.2.zip", bytes, opcoes);
        // Clearing the messages makes Terminou wait for the second press's own result.
        FAberta.Mensagens->Informacoes.clear();
        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);
        QCOMPARE(Mensagens(), QStringList({"Arquivo baixados com sucesso"}));
        // Each retry got half of what was missing.
        const auto range = FServico->UltimoPedido().Cabecalho("Range").value_or("");
        // The last request must ask for a range, and not one starting at the half; with 1000 bytes
        // the rejected value would be "bytes=500-".
        QVERIFY2(range.starts_with("bytes=") &&
                     range != "bytes=" + std::to_string(bytes.size() / 2) + "-",
                 range.c_str());
        QCOMPARE(Ler(Temp() / "erp_update.zip"), bytes);
        // Only the finished package is left in Temp, with no partial file beside it.
        QCOMPARE(Listar(Temp()), TLista{"erp_update.zip"});
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string(50'000, 'n'));
    }

    void falhaNaInstalacaoDeixaAPastaComoEstava_data() {
        QTest::addColumn<int>("caso");
        // One row per table entry, named by its Linha.
        for (int i = 0; i < int(std::size(kFalhasDeInstalacao)); ++i) {
            QTest::newRow(kFalhasDeInstalacao[i].Linha) << i;
        }
    }

    void falhaNaInstalacaoDeixaAPastaComoEstava() {
        QFETCH(int, caso);
        const TFalhaDeInstalacao& falha = kFalhasDeInstalacao[caso];
        std::filesystem::create_directories(Pasta());
        Escrever(Pasta() / "Tervalo.exe", "velho");
        TLista antes{"Tervalo.exe"};
        // A folder named leia.txt holding a file sits where the ZIP puts a file of that name, so
        // extracting it fails after Tervalo.exe may already have been replaced.
        if (falha.PastaComPastaNoLugar) {
            std::filesystem::create_directory(Pasta() / "leia.txt");
            Escrever(Pasta() / "leia.txt" / "dentro", "");
            antes = {"Tervalo.exe", "leia.txt/", "leia.txt/dentro"};
        }
        // An empty entry list means the raw bytes are published, as the "Rar!" case does.
        const std::string bytes = falha.Zip.empty() ? falha.Bruto : Zip(falha.Zip);
        ABRIR({ReleaseJson("v1.2", "Notas", {Publicar(falha.Nome, bytes)})});
        QString pasta = Texto(Pasta());
        // The new folder's parent is a regular file, so the folder can never be created; the
        // expected message names that path.
        if (falha.PastaImpossivel) {
            Escrever(Raiz() / "ocupado", "um arquivo");
            pasta = Texto(Raiz() / "ocupado" / "Tervalo");
            DefinirPasta(Raiz() / "ocupado" / "Tervalo");
        }

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        // One message: a failed installation is not followed by the success message.
        QCOMPARE(Mensagens().size(), 1);
        // The path is escaped before substitution so its dots and separators match literally in
        // the pattern.
        const QString padrao =
            QString::fromUtf8(falha.Mensagem).replace("{pasta}", QRegularExpression::escape(pasta));
        QVERIFY2(QRegularExpression(padrao).match(Mensagens()[0]).hasMatch(),
                 qPrintable(Mensagens()[0]));
        QCOMPARE(Baixar()->text(), QString(falha.Caption));
        QCOMPARE(Listar(Pasta()), antes);
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string("velho"));
        // "../fora.txt" from Pasta would land in the root, so its absence shows nothing escaped.
        QVERIFY(!std::filesystem::exists(Raiz() / "fora.txt"));
    }

    void arquivosMarcadosUmAUmNaPasta_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("publicados");
        QTest::addColumn<QStringList>("baixados");
        QTest::addColumn<bool>("pastaExiste");
        // Four files published, three expected: LEIAME.txt must get no request (checked further
        // down).
        QTest::newRow("drivers numa pasta que ainda não existe")
            << "btnDrivers"
            << "drivers.3.1"
            << QStringList{"driver-epson-tm-t20-tm-t20x.zip", "Driver3.exe", "LEIAME.txt",
                           "Driver5.exe"}
            << QStringList{"driver-epson-tm-t20-tm-t20x.zip", "Driver3.exe", "Driver5.exe"}
            << false;
        // The add-on row writes "antigo" versions of both files first, which must be replaced.
        QTest::newRow("add-on de duas caixas, uma vez, sobre o arquivo antigo")
            << "btnModeAddons"
            << "add-ons.1.8" << QStringList{"Bibliox-Modelos.zip", "Fiadex.exe"}
            << QStringList{"Bibliox-Modelos.zip", "Fiadex.exe"} << true;
    }

    void arquivosMarcadosUmAUmNaPasta() {
        QFETCH(QString, botao);
        QFETCH(QString, tag);
        QFETCH(QStringList, publicados);
        QFETCH(QStringList, baixados);
        QFETCH(bool, pastaExiste);
        // A folder two levels below a missing parent, so the flow must create the whole chain.
        const std::filesystem::path pasta = pastaExiste ? Pasta() : Raiz() / "nova" / "Tervalo";
        if (pastaExiste) {
            std::filesystem::create_directories(pasta);
            for (const QString& nome : baixados) {
                Escrever(pasta / nome.toStdString(), "antigo");
            }
        }
        std::vector<TArquivoJson> arquivos;
        for (const QString& nome : publicados) {
            // Each file is 40000 'x' bytes plus its own name, so every file and digest differs
            // from the others and from "antigo".
            arquivos.push_back(Publicar(nome.toStdString(),
                                        std::string(40000, 'x') + nome.toStdString(), AosPoucos()));
        }
        ABRIR({ReleaseJson(tag.toStdString(), "", arquivos)});
        DefinirPasta(pasta);
        Clicar(botao.toUtf8().constData());

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens(),
                 QStringList({"Arquivos baixados com sucesso em: \r\n" + Texto(pasta) + "/"}));
        QStringList esperados;
        TLista nomes;
        for (int i = 0; i < baixados.size(); ++i) {
            // The count is over the downloaded files, not the published ones: Driver5.exe is
            // "(3/3)" though it is fourth in the list.
            esperados
                << QString("Baixando %1 (%2/%3)").arg(baixados[i]).arg(i + 1).arg(baixados.size());
            nomes.push_back(baixados[i].toStdString());
            QCOMPARE(Ler(pasta / nomes.back()), std::string(40000, 'x') + nomes.back());
        }
        QCOMPARE(FGravador->StatusQueComecamCom("Baixando"), esperados);
        std::sort(nomes.begin(), nomes.end());
        QCOMPARE(Listar(pasta), nomes);
        // Each downloaded file is requested exactly once and every other published file never.
        for (const QString& nome : publicados) {
            QCOMPARE(FServico->ContarPedidos("/" + nome.toStdString()),
                     baixados.contains(nome) ? 1 : 0);
        }
        // The percent moved during the files, not only at the end.
        QVERIFY2(std::any_of(FGravador->Porcentagens.begin(), FGravador->Porcentagens.end(),
                             [](const QString& p) { return p != "0%" && p != "100%"; }),
                 qPrintable(FGravador->Porcentagens.join(' ')));
        QCOMPARE(Status(), QString("Concluído!"));
        QCOMPARE(Porcentagem(), QString("100%"));
        QCOMPARE(Janela().findChild<TShape*>("shapeProgress")->width(), 750);
        // This flow ends with "Pronto", without the "!" the package flows show.
        QCOMPARE(Baixar()->text(), QString("Pronto"));
    }

    // The press fixes the ticked files and the folder: unticking, another mode and another
    // folder while the files download change nothing.
    void arquivosMarcadosFicamOsDoClique() {
        const std::vector<std::string> nomes = {"Driver3.exe", "Driver5.exe"};
        TServicoReleases::TOpcoesArquivo lento;
        lento.TamanhoDoBloco = 2000;
        lento.AtrasoEntreBlocos = std::chrono::milliseconds(20);
        std::vector<TArquivoJson> arquivos;
        for (const std::string& nome : nomes) {
            // Slow 2000-byte blocks keep the first file in flight while the test changes the
            // window.
            arquivos.push_back(Publicar(nome, std::string(30000, 'd') + nome, lento));
        }
        ABRIR({ReleaseJson("drivers.3.1", "", arquivos),
               ReleaseJson("add-ons.1.8", "", {Publicar("Fiadex.exe", "fiadex")})});
        Clicar("btnDrivers");

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        // Waits for the first file's request so the changes below happen mid-download.
        QTRY_VERIFY_WITH_TIMEOUT(FServico->ContarPedidos("/Driver3.exe") == 1, 5000);
        for (QCheckBox* caixa : Janela().findChildren<QCheckBox*>()) {
            caixa->setChecked(false);
        }
        Clicar("btnModeAddons");
        DefinirPasta(Raiz() / "outra");
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 10000);

        QCOMPARE(Mensagens(),
                 QStringList({"Arquivos baixados com sucesso em: \r\n" + Texto(Pasta()) + "/"}));
        // nomes is already in sorted order, matching what Listar returns.
        QCOMPARE(Listar(Pasta()), TLista(nomes.begin(), nomes.end()));
        for (const std::string& nome : nomes) {
            QCOMPARE(Ler(Pasta() / nome), std::string(30000, 'd') + nome);
        }
        // The add-ons release's file is never requested, so the mode switch had no effect.
        QCOMPARE(FServico->ContarPedidos("/Fiadex.exe"), 0);
        QVERIFY(!std::filesystem::exists(Raiz() / "outra"));
    }

    // A ticked file the folder already holds as published is not fetched again; the window
    // ends as after any download.
    void arquivoJaAtualizadoNaoEBaixadoDeNovo() {
        const std::string bytes = std::string(30000, 'd') + "Driver3.exe";
        // The window opens before the folder exists; the matching file is written afterwards.
        ABRIR({ReleaseJson("drivers.3.1", "", {Publicar("Driver3.exe", bytes)})});
        std::filesystem::create_directories(Pasta());
        Escrever(Pasta() / "Driver3.exe", bytes);
        Clicar("btnDrivers");

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens(),
                 QStringList({"Arquivos baixados com sucesso em: \r\n" + Texto(Pasta()) + "/"}));
        // The file matched the listed one, so no request was made, yet the success message still
        // came.
        QCOMPARE(FServico->ContarPedidos("/Driver3.exe"), 0);
        QCOMPARE(Ler(Pasta() / "Driver3.exe"), bytes);
        QCOMPARE(Status(), QString("Concluído!"));
    }

    void falhaNoSegundoArquivoParaOTrabalho_data() {
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("digestErrado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("404") << "Driver3.exe" << 404 << false
                             << Exato("Erro ao baixar arquivos: HTTP 404");
        QTest::newRow("SHA-256 errado")
            << "Driver3.exe" << 200 << true << Exato("Erro ao baixar arquivos: " + kErroDeDigest);
        // The listed name climbs out of the folder while its bytes are served at "/Driver3.exe".
        QTest::newRow("nome que sai da pasta")
            << "../Driver3.exe" << 200 << false
            << ComecaCom("Erro ao baixar arquivos: Nome de arquivo inválido: \"../Driver3.exe\"");
    }

    void falhaNoSegundoArquivoParaOTrabalho() {
        QFETCH(QString, segundo);
        QFETCH(int, status);
        QFETCH(bool, digestErrado);
        QFETCH(QString, mensagem);
        std::filesystem::create_directories(Pasta());
        Escrever(Pasta() / "Driver3.exe", "velho");
        TServicoReleases::TOpcoesArquivo opcoes;
        opcoes.Status = status;
        // The failing file is listed second, between two good ones.
        TArquivoJson falho = Publicar(segundo.toStdString(), "novo", opcoes, "Driver3.exe");
        if (digestErrado) {
            falho.Digest = DigestDe("outra coisa");
        }
        ABRIR({ReleaseJson("drivers.3.1", "",
                           {Publicar("driver-epson-tm-t20-tm-t20x.zip", "epson"), falho,
                            Publicar("Driver5.exe", "cinco")})});
        Clicar("btnDrivers");

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens().size(), 1);
        QVERIFY2(QRegularExpression(mensagem).match(Mensagens()[0]).hasMatch(),
                 qPrintable(Mensagens()[0]));
        QCOMPARE(Baixar()->text(), QString("Tentar Novamente"));
        // The status stops at "(2/3)": nothing is attempted after the failing file.
        QCOMPARE(FGravador->StatusQueComecamCom("Baixando"),
                 QStringList({"Baixando driver-epson-tm-t20-tm-t20x.zip (1/3)",
                              "Baixando " + segundo + " (2/3)"}));
        // The first file arrived and stays; the second keeps its old content.
        QCOMPARE(Listar(Pasta()), (TLista{"Driver3.exe", "driver-epson-tm-t20-tm-t20x.zip"}));
        QCOMPARE(Ler(Pasta() / "driver-epson-tm-t20-tm-t20x.zip"), std::string("epson"));
        QCOMPARE(Ler(Pasta() / "Driver3.exe"), std::string("velho"));
        // "../Driver3.exe" resolved from Pasta would be this path, which must not exist.
        QVERIFY(!std::filesystem::exists(Raiz() / "Driver3.exe"));
        // The third file is never requested.
        QCOMPARE(FServico->ContarPedidos("/Driver5.exe"), 0);
    }

    void acaoQueNaoTransfere_data() {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("caption");
        // An empty release name means the list is empty.
        QTest::newRow("nenhuma versão na lista") << ""
                                                 << "btnModeSystem"
                                                 << "Selecione uma versão/item primeiro."
                                                 << "Baixar/Modificar";
        // A release with no files.
        QTest::newRow("versão sem arquivos") << "v1.2"
                                             << "btnModeSystem"
                                             << "Esta versão não contém arquivos."
                                             << "A Iniciar...";
        // A drivers release whose only file is unticked before the press.
        QTest::newRow("nada marcado") << "drivers.3.1"
                                      << "btnDrivers"
                                      << "Nenhum arquivo selecionado para download."
                                      << "Baixar Selecionados";
    }

    // A power cut while an executable package was copied left the shop without Tervalo.exe:
    // opening the window on that folder puts it back at once and says so.
    void inicioDaJanelaDesfazInstalacaoInterrompida() {
        // Journal entries naming the backup copy and a temporary file of Tervalo.exe, with no
        // Tervalo.exe present: the state a cut during the copy leaves.
        const std::string copia = "Tervalo_20261216_093015.exe";
        const std::filesystem::path preparo = Pasta() / ".korvane-0123456789abcdef";
        const std::filesystem::path temporario = CaminhoTemporarioDe(Pasta() / "Tervalo.exe");
        std::filesystem::create_directories(preparo);
        Escrever(Pasta() / copia, "velho");
        Escrever(temporario, "no");
        // Tab-separated lines, one per kind of entry, ending in "\n".
        Escrever(preparo / "diario", "copia\tTervalo.exe\t" + copia + "\ntemporario\t" +
                                         Utf8DeCaminho(temporario.filename()) + "\n");
        FServico->DefinirReleases({});
        TConfiguracao config = ConfiguracaoDeTeste(FServico->ApiUrl(), *FRaiz);
        // Gives the window a folder for its log, read back at the end.
        config.PastaDoRegistro = Raiz() / "estado";

        // ABRIR_E_LISTAR is used directly, so no folder is typed and no recorder is installed.
        ABRIR_E_LISTAR(aberta, config);
        FAberta = std::move(aberta);
        const QString linha = "Uma instalação ou restauração interrompida em " + Texto(Pasta()) +
                              " foi desfeita: a pasta voltou a ser como era antes dela.";
        // filter takes plain text, not a pattern, and exactly one line may contain it.
        QTRY_COMPARE_WITH_TIMEOUT(Mensagens().filter(linha).size(), 1, 5000);
        // The work folder and temporary file are gone and Tervalo.exe holds the backup's content.
        QCOMPARE(Listar(Pasta()), TLista{"Tervalo.exe"});
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string("velho"));
        const QString registro =
            QString::fromStdString(Ler(config.PastaDoRegistro / "korvane.log"));
        QVERIFY2(
            registro.contains("acao=\"recuperar\" origem=\"janela\"") && registro.contains(linha),
            qPrintable(registro));
    }

    void acaoQueNaoTransfere() {
        QFETCH(QString, release);
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        QFETCH(QString, caption);
        std::vector<std::string> releases;
        // Only the drivers row gets a file; a non-empty name otherwise gives a release with none,
        // and an empty name no release at all.
        if (release == "drivers.3.1") {
            releases.push_back(
                ReleaseJson(release.toStdString(), "", {Publicar("Driver3.exe", "tres")}));
        } else if (!release.isEmpty()) {
            releases.push_back(ReleaseJson(release.toStdString(), "Notas"));
        }
        ABRIR(releases);
        Clicar(botao.toUtf8().constData());
        // Unticks every file so the drivers row has nothing selected.
        for (QCheckBox* caixa : Janela().findChildren<QCheckBox*>()) {
            caixa->setChecked(false);
        }

        QTest::mouseClick(Baixar(), Qt::LeftButton);

        // Compared at once with no wait: these messages must come from the click itself.
        QCOMPARE(Mensagens(), QStringList({mensagem}));
        QVERIFY(Baixar()->isEnabled());
        QCOMPARE(Baixar()->text(), caption);
        QCOMPARE(FServico->ContarPedidos("/Driver3.exe"), 0);
    }

    // Another shop computer is downloading the package into the shared cache: the status line
    // names it, and the package then comes from the cache, checked as a download.
    void pacoteEsperaOutroComputadorDaLoja() {
        FCacheDaLoja = Raiz() / "Cache da Loja";
        std::filesystem::create_directories(FCacheDaLoja);
        const std::string pacote = Zip({{"Tervalo.exe", "novo"}});
        // The cache key is DigestDe's text without its first seven characters.
        const std::string hex = DigestDe(pacote).substr(7);
        // The claim is held by "CAIXA 2" until deOutro is reset, making the window wait.
        auto deOutro = TReivindicacaoNaLoja::Tomar(TCacheDaLoja(FCacheDaLoja), hex, "CAIXA 2",
                                                   std::chrono::milliseconds(50));
        QVERIFY(deOutro);
        ABRIR({ReleaseJson("v1.2", "Notas", {Publicar("Tervalo-1.2.zip", pacote)})});

        QTest::mouseClick(Baixar(), Qt::LeftButton);
        // The status names both the package and the computer holding the claim.
        QTRY_COMPARE_WITH_TIMEOUT(
            Status(),
            QString("Aguardando outro computador da loja baixar Tervalo-1.2.zip... "
                    "(CAIXA 2)"),
            5000);
        Escrever(Raiz() / "baixado", pacote);
        // Stores the package in the shared cache and only then drops the claim, so the window
        // finds it there.
        TCacheDaLoja(FCacheDaLoja)
            .Guardar(hex, *TArquivoProprio::AbrirParaLer(Raiz() / "baixado"), std::nullopt);
        deOutro.reset();
        QTRY_VERIFY_WITH_TIMEOUT(Terminou(), 5000);

        QCOMPARE(Mensagens(), QStringList({"Arquivo baixados com sucesso"}));
        QCOMPARE(Ler(Pasta() / "Tervalo.exe"), std::string("novo"));
        // No request reached the service: the package came from the cache and still passed the
        // digest check.
        QCOMPARE(FServico->ContarPedidos("/Tervalo-1.2.zip"), 0);
    }
};

// Builds the application object and runs every test slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TTransferenciasTest)
#include "TTransferenciasTest.moc"
