// The real window built for Windows, run under Wine by tests/windows/programa: the sample
// catalogue of tools/demo/criar-catalogo is served at KORVANE_API_URL and lies in the folder
// KORVANE_CATALOGO, so what the window writes is compared with what was published.
#include "platform/TConfiguracao.h"
#include "tests/gui/TMensagensGravadas.h"
#include "tests/support/ExecutavelDeTeste.h"
#include "view/principal/TPagePrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The default install folder the window offers; init removes it before each test, and the tests
// inspect what lands in it.
const fs::path kPasta = L"C:\\Tervalo";

// Reads an environment variable as wide text; an unset variable gives an empty path.
fs::path Ambiente(const wchar_t* nome) {
    const wchar_t* valor = _wgetenv(nome);
    return valor != nullptr ? fs::path(valor) : fs::path();
}

// Returns the whole file as bytes; a missing file reads as an empty string.
std::string Ler(const fs::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), {}};
}

// Lists every file and folder under pasta, relative to it and with forward slashes. The list is
// sorted, so comparisons do not depend on directory order.
std::vector<std::string> Listar(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& entrada : fs::recursive_directory_iterator(pasta)) {
        nomes.push_back(fs::relative(entrada.path(), pasta).generic_string());
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Returns the bytes of a file as the sample catalogue published it, read from the folder named by
// KORVANE_CATALOGO.
std::string Publicado(const std::string& nome) {
    return Ler(Ambiente(L"KORVANE_CATALOGO") / "files" / nome);
}

// Builds the main page with recorded messages and shows it. Mensagens points into the object whose
// ownership moves to the page, so it is valid only while Pagina lives.
struct TJanela {
    TMensagensGravadas* Mensagens;  // owned by the window
    std::unique_ptr<TPagePrincipal> Pagina;

    // respostas are handed to the recorded messages as their Respostas before the page takes them.
    explicit TJanela(TConfiguracao config, std::deque<bool> respostas = {}) {
        auto mensagens = std::make_unique<TMensagensGravadas>();
        mensagens->Respostas = std::move(respostas);
        Mensagens = mensagens.get();
        Pagina = std::make_unique<TPagePrincipal>(std::move(config), std::move(mensagens));
        Pagina->show();
    }

    // Widgets are looked up by object name; a renamed widget makes findChild return null.
    QLabel* Baixar() const { return Pagina->findChild<QLabel*>("lblBaixar"); }
    QComboBox* Lista() const { return Pagina->findChild<QComboBox*>("cbbSelecionar"); }
    int Versoes() const { return Lista()->count(); }
    QString Pasta() const { return Pagina->findChild<QLineEdit*>("editDiretorio")->text(); }
    // Finished once the download button is enabled again and at least one information message has
    // been recorded.
    bool Terminou() const { return Baixar()->isEnabled() && !Mensagens->Informacoes.isEmpty(); }
};

}  // namespace

class TJanelaNoWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot, so no earlier download or install is left in the folder.
    void init() { fs::remove_all(kPasta); }

    void abreListaEBaixaOsDriversMarcados() {
        TJanela janela(LerConfiguracao());
        QVERIFY(QTest::qWaitForWindowExposed(janela.Pagina.get()));
        // The fixed size and title are checked as soon as the window is exposed.
        QCOMPARE(janela.Pagina->size(), QSize(960, 620));
        QCOMPARE(janela.Pagina->windowTitle(), QString("Korvane - Início"));
        // The version list fills from the served catalogue; the wait lasts up to 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(janela.Versoes() > 0, 20000);
        QCOMPARE(janela.Pasta(), QString("C:\\Tervalo"));

        QTest::mouseClick(janela.Pagina->findChild<QToolButton*>("btnDrivers"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(janela.Baixar()->isEnabled(), 20000);
        const std::vector<std::string> marcados = {"chkDriver3", "chkEpsonTmT20"};
        // Checks exactly the two named drivers and clears every other box, leaving the mark-all
        // box as it is.
        for (QCheckBox* caixa : janela.Pagina->findChildren<QCheckBox*>()) {
            if (caixa->objectName() != "chkMarcarTudo") {
                caixa->setChecked(std::find(marcados.begin(), marcados.end(),
                                            caixa->objectName().toStdString()) != marcados.end());
            }
        }
        QTest::mouseClick(janela.Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(janela.Terminou(), 30000);

        QCOMPARE(janela.Mensagens->Informacoes,
                 QStringList({"Arquivos baixados com sucesso em: \r\nC:\\Tervalo\\"}));
        const std::vector<std::string> baixados = {"Driver3.exe",
                                                   "driver-epson-tm-t20-tm-t20x.zip"};
        // Only the checked drivers are downloaded, and each must match its published file byte for
        // byte.
        QCOMPARE(Listar(kPasta), baixados);
        for (const std::string& nome : baixados) {
            QCOMPARE(Ler(kPasta / nome), Publicado(nome));
        }
    }

    void instalaOSistemaComCopiaDoExecutavel() {
        fs::create_directories(kPasta);
        // An existing executable, whose old content must survive as the timestamped backup.
        std::ofstream(kPasta / "Tervalo.exe", std::ios::binary) << "velho";
        TJanela janela(LerConfiguracao());
        QVERIFY(QTest::qWaitForWindowExposed(janela.Pagina.get()));
        QTRY_VERIFY_WITH_TIMEOUT(janela.Versoes() > 0 && janela.Baixar()->isEnabled(), 20000);

        QTest::mouseClick(janela.Baixar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(janela.Terminou(), 30000);

        QCOMPARE(janela.Mensagens->Informacoes, QStringList({"Arquivo baixados com sucesso"}));
        const std::vector<std::string> conteudo = Listar(kPasta);
        // Sorted, the backup comes last: "." sorts before "_", so Tervalo.exe comes before
        // Tervalo_ followed by eight digits, an underscore and six digits.
        QCOMPARE(conteudo.size(), std::size_t(4));
        QCOMPARE(conteudo[0], std::string("Relatorios"));
        QCOMPARE(conteudo[1], std::string("Relatorios/vendas.rpt"));
        QCOMPARE(conteudo[2], std::string("Tervalo.exe"));
        QVERIFY2(std::regex_match(conteudo[3], std::regex(R"(Tervalo_\d{8}_\d{6}\.exe)")),
                 conteudo[3].c_str());
        QCOMPARE(Ler(kPasta / conteudo[3]), std::string("velho"));
        // The new executable holds the demo catalogue's published content.
        QCOMPARE(Ler(kPasta / "Tervalo.exe"), std::string("Korvane demo: Tervalo 1.4.0\n"));
    }

    // The shop's folder IT set (the MSI's PASTATERVALO) is where the window starts.
    void comecaNaPastaDaLoja() {
        const wchar_t* kDaLoja = L"D:\\Lojas\\S\u00e3o Jo\u00e3o\\Tervalo";
        // Set only while the window reads its configuration, then removed so later tests see the
        // default folder.
        QVERIFY(_wputenv_s(L"KORVANE_PASTA", kDaLoja) == 0);
        TJanela janela(LerConfiguracao());
        _wputenv_s(L"KORVANE_PASTA", L"");
        QCOMPARE(janela.Pasta(), QString::fromWCharArray(kDaLoja));
    }

    // The version resource of the folder's Tervalo.exe, read as Windows keeps it: shown, marked
    // in the list, and asked about before the same or an older release; No leaves it alone.
    void versaoInstaladaPerguntaAntesDeReinstalarOuVoltar() {
        fs::create_directories(kPasta);
        const std::string instalada = ExecutavelComVersao("1.4.0.0");
        std::ofstream(kPasta / "Tervalo.exe", std::ios::binary) << instalada;
        // Both confirmations are answered No.
        TJanela janela(LerConfiguracao(), {false, false});
        QVERIFY(QTest::qWaitForWindowExposed(janela.Pagina.get()));
        QTRY_VERIFY_WITH_TIMEOUT(janela.Versoes() > 1 && janela.Baixar()->isEnabled(), 20000);
        QCOMPARE(janela.Pagina->findChild<QLabel*>("lblVersaoInstalada")->text(),
                 QString("Instalada: 1.4.0.0"));
        QCOMPARE(janela.Lista()->itemText(0), QString("v1.4.0 (instalada)"));

        // Item 0 is the installed 1.4.0, so this click asks about reinstalling; item 1, 1.3.2, is
        // older, so the second click asks about going back.
        QTest::mouseClick(janela.Baixar(), Qt::LeftButton);
        janela.Lista()->setCurrentIndex(1);
        QTest::mouseClick(janela.Baixar(), Qt::LeftButton);

        QCOMPARE(janela.Mensagens->Confirmacoes,
                 QStringList({"A versão 1.4.0.0 já está instalada. Deseja reinstalar?",
                              "A versão instalada (1.4.0.0) é mais nova que a escolhida (1.3.2). "
                              "Deseja instalar a versão mais antiga?"}));
        // After two refusals the button is usable again, and the folder holds only the untouched
        // executable.
        QVERIFY(janela.Baixar()->isEnabled());
        QCOMPARE(Listar(kPasta), std::vector<std::string>({"Tervalo.exe"}));
        QCOMPARE(Ler(kPasta / "Tervalo.exe"), instalada);
    }
};

// Creates the QApplication and runs each private slot in turn, with init before each one; the moc
// file is included because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TJanelaNoWindowsTest)
#include "JanelaNoWindowsTest.moc"
