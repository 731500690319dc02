/*
 * Checks how the main window sorts releases into modes by tag prefix, fills the list, description
 * and per-file check boxes, and reports listing failures. CatalogoCompleto supplies releases of
 * every prefix. Tests open the window with ABRIR_E_LISTAR, switch modes by clicking the mode
 * buttons, and read list entries, description text and box states through the static helpers. Some
 * tests replace the catalogue with single pages, error statuses or headers, or remove the service
 * entirely, and check the message and what stays listed.
 */
#include "platform/VersaoAtual.h"
#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ReleaseJson.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Builds an asset whose URL is made from its name, with size 100 and no digest.
TArquivoJson Arquivo(const std::string& nome) {
    return {nome, "http://127.0.0.1:9/" + nome, 100, std::nullopt};
}

// The expected pair for one check box: enabled, then ticked.
struct TEstadoDaCaixa {
    bool Habilitada;
    bool Marcada;
};

}  // namespace

class TModosTest : public QObject {
    Q_OBJECT

private:
    TPastaTemporaria FPasta{"korvane-gui"};

    // Each lookup goes by object name and yields null when no such child exists.
    static QComboBox* Lista(QWidget& janela) {
        return janela.findChild<QComboBox*>("cbbSelecionar");
    }
    static QString Descricao(QWidget& janela) {
        return janela.findChild<QTextEdit*>("reDescricao")->toPlainText();
    }
    static QCheckBox* Caixa(QWidget& janela, const char* nome) {
        return janela.findChild<QCheckBox*>(nome);
    }
    static void Clicar(QWidget& janela, const char* botao) {
        QTest::mouseClick(janela.findChild<QToolButton*>(botao), Qt::LeftButton);
    }
    static QStringList Entradas(QWidget& janela) {
        QStringList entradas;
        for (int i = 0; i < Lista(janela)->count(); ++i) {
            entradas << Lista(janela)->itemText(i);
        }
        return entradas;
    }
    // The null check comes first, so a missing box fails with its name rather than being
    // dereferenced.
    static void VerificarCaixas(
        QWidget& janela, std::initializer_list<std::pair<const char*, TEstadoDaCaixa>> caixas) {
        for (const auto& [nome, estado] : caixas) {
            QCheckBox* caixa = Caixa(janela, nome);
            QVERIFY2(caixa != nullptr, nome);
            QVERIFY2(caixa->isEnabled() == estado.Habilitada, nome);
            QVERIFY2(caixa->isChecked() == estado.Marcada, nome);
        }
    }

    // Releases of every mode, newest first within each.
    static std::vector<std::string> CatalogoCompleto() {
        return {
            ReleaseJson("v2.0", "Notas do sistema 2.0\r\n- Linha dois",
                        {Arquivo("Tervalo-2.0.zip")}),
            ReleaseJson("drivers.2.1", "",
                        {Arquivo("driver-epson-tm-t20-tm-t20x.zip"), Arquivo("Driver5.exe")}),
            ReleaseJson("drivers.1.0", "", {Arquivo("Driver3.exe")}),
            ReleaseJson("instaladores.3.0", "", {Arquivo("InstaladorTervaloServer.exe")}),
            ReleaseJson("add-ons.2.0", "", {Arquivo("Bibliox-x64.zip"), Arquivo("Modelos.zip")}),
            ReleaseJson("addons.1.5", "", {Arquivo("BIBLIOX.zip"), Arquivo("Fiadex.exe")}),
            ReleaseJson("comandas.1.2", "Notas das comandas", {Arquivo("Server.exe")}),
            ReleaseJson("v1.9", "Notas do sistema 1.9", {Arquivo("Tervalo-1.9.zip")}),
        };
    }

private slots:
    // The window opens in system mode with the newest release selected. The active mode button is
    // the one not auto-raised, and mark-all stays disabled here.
    void inicioSelecionaOSistemaENovaVersao() {
        TServicoReleases servico;
        servico.DefinirReleases(CatalogoCompleto());
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        QCOMPARE(Entradas(janela), QStringList({"v2.0", "v1.9"}));
        QCOMPARE(Lista(janela)->currentIndex(), 0);
        // "- " starts a Markdown list item: drawn as a bullet, not as text.
        QCOMPARE(Descricao(janela), QString("Notas do sistema 2.0\nLinha dois"));
        QVERIFY(!janela.findChild<QToolButton*>("btnModeSystem")->autoRaise());
        QVERIFY(janela.findChild<QToolButton*>("btnDrivers")->autoRaise());
        QVERIFY(!Caixa(janela, "chkMarcarTudo")->isEnabled());
        // The version label is "v" followed by the running program's version.
        QCOMPARE(janela.findChild<QLabel*>("Label1")->text(),
                 QString::fromStdString("v" + ObterVersaoAtual()));
        QVERIFY(aberta.Mensagens->Informacoes.isEmpty());
    }

    void primeiraPaginaRecusadaDeixaTodosOsModosVazios() {
        TServicoReleases servico;
        servico.DefinirReleases(CatalogoCompleto());
        // A 403 on page 1 must leave every mode empty, each showing the "Nenhuma versão
        // encontrada" placeholder.
        servico.DefinirStatusDaPagina(1, 403);
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        QCOMPARE(aberta.Mensagens->Informacoes,
                 QStringList({"GitHub retornou 403: Forbidden na página 1"}));
        // The message is shown while the listing waits; its catalogue comes in a later step.
        QTRY_COMPARE_WITH_TIMEOUT(Lista(janela)->placeholderText(),
                                  QString("Nenhuma versão encontrada"), 5000);
        for (const char* botao :
             {"btnModeSystem", "btnInstaladores", "btnDrivers", "btnModeAddons", "btnComandas"}) {
            Clicar(janela, botao);
            QCOMPARE(Lista(janela)->count(), 0);
            QCOMPARE(Lista(janela)->placeholderText(), QString("Nenhuma versão encontrada"));
        }
    }

    void semConexaoAListaEsperaATrocaDeModo() {
        std::string apiUrl;
        {
            TServicoReleases fechado;
            apiUrl = fechado.ApiUrl();
        }
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(apiUrl, FPasta));
        QWidget& janela = *aberta.Janela;
        QCOMPARE(aberta.Mensagens->Informacoes.size(), 1);
        QVERIFY(aberta.Mensagens->Informacoes[0].startsWith("Erro ao buscar versões: "));
        QVERIFY2(aberta.Mensagens->Informacoes[0].startsWith(
                     "Erro ao buscar versões: O servidor recusou a conexão."),
                 qPrintable(aberta.Mensagens->Informacoes[0]));
        QCOMPARE(Lista(janela)->count(), 0);
        // Right after the failure the list has no placeholder; it appears only once a mode button
        // is clicked.
        QCOMPARE(Lista(janela)->placeholderText(), QString());
        Clicar(janela, "btnDrivers");
        QCOMPARE(Lista(janela)->placeholderText(), QString("Nenhuma versão encontrada"));
    }

    // The first window lists from the service and saves the catalogue in CacheDaLoja. The second
    // runs after that service is gone, fills its list from the cache, and says when the list was
    // saved, as "HH:MM de DD/MM/YYYY".
    void semConexaoAListaSalvaNaCacheDaLojaEUsadaEDita() {
        TConfiguracao config = ConfiguracaoDeTeste({}, FPasta);
        config.CacheDaLoja = FPasta.Caminho() / "cache da loja";
        std::filesystem::create_directories(config.CacheDaLoja);
        {
            TServicoReleases servico;
            servico.DefinirReleases(CatalogoCompleto());
            config.ApiUrl = servico.ApiUrl();
            ABRIR_E_LISTAR(aberta, config);
            QVERIFY(aberta.Mensagens->Informacoes.isEmpty());
        }
        ABRIR_E_LISTAR(aberta, config);
        QWidget& janela = *aberta.Janela;
        QCOMPARE(aberta.Mensagens->Informacoes.size(), 1);
        QVERIFY2(QRegularExpression("^Sem conexão com o GitHub: lista salva às \\d\\d:\\d\\d de "
                                    "\\d\\d/\\d\\d/\\d{4}\\.$")
                     .match(aberta.Mensagens->Informacoes[0])
                     .hasMatch(),
                 qPrintable(aberta.Mensagens->Informacoes[0]));
        QTRY_VERIFY_WITH_TIMEOUT(Lista(janela)->count() > 0, 5000);
        Clicar(janela, "btnDrivers");
        QVERIFY(Lista(janela)->count() > 0);
    }

    void limiteDeConsultasGanhaUmaLinhaNaMensagem() {
        TServicoReleases servico;
        servico.DefinirStatusDaPagina(1, 429);
        // A 429 with Retry-After 600 turns the message into two lines, the second explaining the
        // hourly limit.
        servico.DefinirCabecalhoDaPagina(1, "Retry-After", "600");
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QCOMPARE(aberta.Mensagens->Informacoes.size(), 1);
        const QStringList linhas = aberta.Mensagens->Informacoes[0].split('\n');
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0], QString("GitHub retornou 429: Too Many Requests na página 1"));
        QVERIFY2(linhas[1].startsWith("O limite de consultas por hora do GitHub foi atingido; "
                                      "ele é liberado às "),
                 qPrintable(linhas[1]));
    }

    void falhaNoMeioGuardaOQueFoiLido() {
        TServicoReleases servico;
        // Page 1 holds one valid drivers release followed by one with no "assets". Parsing fails
        // with that error, yet the release read before it is kept for the drivers mode.
        servico.DefinirCorpoDaPagina(
            1, "[" + ReleaseJson("drivers.1.0", "", {Arquivo("Driver3.exe")}) +
                   R"(,{"tag_name":"drivers.2.0","body":null}])");
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        QCOMPARE(aberta.Mensagens->Informacoes,
                 QStringList({"Erro ao buscar versões: Value 'assets' not found"}));
        QCOMPARE(Lista(janela)->count(), 0);
        Clicar(janela, "btnDrivers");
        QCOMPARE(Entradas(janela), QStringList({"drivers.1.0"}));
        // drivers.1.0 lists Driver3.exe, so that box is enabled and ticked, while chkDriver4 has
        // no matching file and stays disabled.
        VerificarCaixas(janela, {{"chkDriver3", {true, true}}, {"chkDriver4", {false, false}}});
    }

    // With only a comandas release, the system mode shows the empty-mode placeholder. Switching
    // from comandas to system leaves its notes in the description, while switching from comandas
    // to drivers clears them.
    void modoSemReleasesMostraOAvisoESoOSistemaGuardaAsNotas() {
        TServicoReleases servico;
        servico.DefinirReleases({ReleaseJson("comandas.1.0", "Notas das comandas")});
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        QCOMPARE(Lista(janela)->placeholderText(), QString("Nenhum item disponível neste modo"));

        Clicar(janela, "btnComandas");
        QCOMPARE(Entradas(janela), QStringList({"comandas.1.0"}));
        QCOMPARE(Descricao(janela), QString("Notas das comandas"));

        Clicar(janela, "btnModeSystem");
        QCOMPARE(Lista(janela)->count(), 0);
        QCOMPARE(Lista(janela)->currentIndex(), -1);
        QCOMPARE(Lista(janela)->placeholderText(), QString("Nenhum item disponível neste modo"));
        QCOMPARE(Descricao(janela), QString("Notas das comandas"));

        Clicar(janela, "btnComandas");
        Clicar(janela, "btnDrivers");
        QCOMPARE(Lista(janela)->placeholderText(), QString("Nenhum item disponível neste modo"));
        QCOMPARE(Descricao(janela), QString());
    }

    // The drivers mode shows its own panel and selects the newest release, drivers.2.1. Only its
    // files' boxes, the driver-epson zip and Driver5.exe, are enabled and ticked; the others are
    // disabled and unticked.
    void driversMostraOPainelComAsCaixasDaNovaRelease() {
        TServicoReleases servico;
        servico.DefinirReleases(CatalogoCompleto());
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        Clicar(janela, "btnDrivers");
        QCOMPARE(Entradas(janela), QStringList({"drivers.2.1", "drivers.1.0"}));
        QCOMPARE(Lista(janela)->currentIndex(), 0);
        QVERIFY(janela.findChild<QWidget*>("pnlDriversFiles")->isVisible());
        QVERIFY(!janela.findChild<QWidget*>("pnlAddonFiles")->isVisible());
        QVERIFY(Caixa(janela, "chkMarcarTudo")->isEnabled());
        QVERIFY(!janela.findChild<QToolButton*>("btnDrivers")->autoRaise());
        VerificarCaixas(janela, {{"chkEpsonTmT20", {true, true}},
                                 {"chkBematechMp4200", {false, false}},
                                 {"chkDriver3", {false, false}},
                                 {"chkDriver4", {false, false}},
                                 {"chkDriver5", {true, true}},
                                 {"chkDriver6", {false, false}}});
    }

    void arquivoCasaSemDistinguirMaiusculas() {
        TServicoReleases servico;
        servico.DefinirReleases(
            {ReleaseJson("addons.1.0", "",
                         {Arquivo("TEMPLATES.zip"), Arquivo("spoolerdesk-setup.exe"),
                          Arquivo("ACESSO.INI"), Arquivo("MÓDULO-Tintaro.zip")})});
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        TPagePrincipal& janela = *aberta.Janela;
        // Asset names in upper or mixed case still enable and tick their boxes.
        Clicar(janela, "btnModeAddons");
        VerificarCaixas(janela, {{"chkTemplates", {true, true}},
                                 {"chkSpoolerDesk", {true, true}},
                                 {"chkAcessoIni", {true, true}},
                                 {"chkTintaro", {true, true}},
                                 {"chkBibliox", {false, false}}});

        struct TCaso {
            const char* Chave;
            const char* Nome;
            const char* Caixa;
            bool Baixa;
        };
        // DeveBaixar takes a key, a box and an asset. It returns true for a name that carries the
        // key in any letter case, including non-ASCII letters such as "MÓDULO-AÇÃO" against
        // "Módulo-Ação". It returns false for a different name, an unticked box or a null box.
        const TCaso casos[] = {
            {"Templates", "TemplatesPlus.zip", "chkTemplates", true},
            {"Templates", "templates.zip", "chkTemplates", true},
            {"Módulo-Ação", "MÓDULO-AÇÃO.zip", "chkTemplates", true},
            {"Templates", "Modelos.zip", "chkTemplates", false},
            {"Bibliox", "Bibliox.zip", "chkBibliox", false},  // unticked
            {"Bibliox", "Bibliox.zip", nullptr, false},       // no box
        };
        for (const TCaso& caso : casos) {
            const TAssetInfo arquivo{caso.Nome, "", 0, ""};
            QCheckBox* caixa = caso.Caixa ? Caixa(janela, caso.Caixa) : nullptr;
            QVERIFY2(janela.DeveBaixar(QString::fromUtf8(caso.Chave), caixa, arquivo) == caso.Baixa,
                     caso.Nome);
        }
    }

    void marcarTudoAlcancaTodosOsPaineisMenosAsDesabilitadas() {
        TServicoReleases servico;
        servico.DefinirReleases(CatalogoCompleto());
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        // Visiting the three modes fills their panels so that mark-all has boxes in each of them.
        for (const char* botao : {"btnInstaladores", "btnModeAddons", "btnDrivers"}) {
            Clicar(janela, botao);
        }
        QCheckBox* marcarTudo = Caixa(janela, "chkMarcarTudo");
        // Mark-all starts ticked, so the first click unticks every enabled box across all three
        // panels. Disabled boxes such as chkFiadex, whose file is not in the selected release,
        // stay unticked.
        QTest::mouseClick(marcarTudo, Qt::LeftButton);
        QVERIFY(!marcarTudo->isChecked());
        VerificarCaixas(janela, {{"chkEpsonTmT20", {true, false}},
                                 {"chkDriver5", {true, false}},
                                 {"chkInstaladorServer", {true, false}},
                                 {"chkBibliox", {true, false}},
                                 {"chkModelos", {true, false}},
                                 {"chkFiadex", {false, false}}});

        // The second click ticks the enabled boxes again, while the disabled ones stay as they
        // were.
        QTest::mouseClick(marcarTudo, Qt::LeftButton);
        QVERIFY(marcarTudo->isChecked());
        VerificarCaixas(janela, {{"chkEpsonTmT20", {true, true}},
                                 {"chkDriver6", {false, false}},
                                 {"chkInstaladorServer", {true, true}},
                                 {"chkInstaladorTerminal", {false, false}},
                                 {"chkModelos", {true, true}},
                                 {"chkFiadex", {false, false}}});
    }

    void outraReleaseRemarcaAsCaixasEOMesmoModoNaoMudaNada() {
        TServicoReleases servico;
        servico.DefinirReleases(CatalogoCompleto());
        ABRIR_E_LISTAR(aberta, ConfiguracaoDeTeste(servico.ApiUrl(), FPasta));
        QWidget& janela = *aberta.Janela;
        Clicar(janela, "btnModeAddons");
        QCOMPARE(Entradas(janela), QStringList({"add-ons.2.0", "addons.1.5"}));
        // Untick chkBibliox by hand before moving to the other release.
        QTest::mouseClick(Caixa(janela, "chkBibliox"), Qt::LeftButton);
        QVERIFY(!Caixa(janela, "chkBibliox")->isChecked());

        // As the user does it: keyboard selection reports the choice like a click would.
        Lista(janela)->setFocus();
        // Selecting addons.1.5 re-ticks the boxes from that release's files: BIBLIOX.zip matches
        // chkBibliox in any case, and Fiadex.exe enables chkFiadex, while chkModelos is disabled.
        QTest::keyClick(Lista(janela), Qt::Key_Down);
        QCOMPARE(Lista(janela)->currentIndex(), 1);
        VerificarCaixas(janela, {{"chkBibliox", {true, true}},
                                 {"chkModelos", {false, false}},
                                 {"chkFiadex", {true, true}}});

        QTest::mouseClick(Caixa(janela, "chkFiadex"), Qt::LeftButton);
        // Clicking the mode already active keeps the selection at index 1 and leaves the user's
        // unticked chkFiadex alone.
        Clicar(janela, "btnModeAddons");
        QCOMPARE(Lista(janela)->currentIndex(), 1);
        VerificarCaixas(janela, {{"chkBibliox", {true, true}}, {"chkFiadex", {true, false}}});
    }
};

QTEST_MAIN(TModosTest)
#include "TModosTest.moc"
