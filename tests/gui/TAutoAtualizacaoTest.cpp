/*
 * Exercises the main window's self-update path on a program kept in a scratch folder, with a local
 * release service offering a newer build. Each test first calls Preparar, which rebuilds the
 * service and folder, writes the old build as a runnable script, publishes the new one with a
 * chosen HTTP status and digest, and returns a configuration pointing at both. The tests answer
 * the update prompt through the recorded messages. They then check either the hand-off, where the
 * old build runs with the swap argument and this process's pid and the new build sits beside it as
 * ".new", or a failure that leaves the window idle and the old build untouched.
 */
#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TAssinante.h"
#include "view/componentes/TPainel.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The new build only has to run and exit 0; its bytes are what the digest and the ".new" copy are
// compared against.
const std::string BuildNova = "#!/bin/sh\nexit 0\n";
// The old build, which the swap script runs to do the swap: it records how.
const std::string BuildVelha = "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/argumentos\"\n";

}  // namespace

class TAutoAtualizacaoTest : public QObject {
    Q_OBJECT

private:
    // Both members are replaced on each Preparar call, so they outlive it and stay up while the
    // window downloads; the previous test's service and folder are destroyed at that point.
    std::unique_ptr<TServicoReleases> FServico;
    std::unique_ptr<TPastaTemporaria> FPasta;

    // Derived from FPasta, so it is only valid after Preparar has created the folder.
    fs::path Executavel() const { return FPasta->Caminho() / "korvane-linux-x86_64"; }

    // The running program is a stand-in in a scratch folder; the service offers a newer build.
    TConfiguracao Preparar(int status, const std::string& digest,
                           const std::string& build = BuildNova,
                           TServicoReleases::TOpcoesArquivo opcoes = {}) {
        FServico = std::make_unique<TServicoReleases>();
        FPasta = std::make_unique<TPastaTemporaria>("korvane-auto");
        std::ofstream(Executavel(), std::ios::binary) << BuildVelha;
        // owner_all gives the script its execute bit, so the swap can run it.
        fs::permissions(Executavel(), fs::perms::owner_all);
        // The status always comes from the argument, overriding any value the caller left in
        // opcoes.
        opcoes.Status = status;
        FServico->PublicarArquivo("/builds/korvane-linux-x86_64", build, opcoes);
        // The first release carries the builds: the Linux asset's size is the real byte count of
        // build and its digest is the one the test chose. "v1.4.0" is the single entry the system
        // list is expected to show.
        FServico->DefinirReleases({
            ReleaseJson("manager.99.0.0.0", "Nova versão",
                        {{"Korvane.exe", FServico->Url("/builds/Korvane.exe"), 1, std::nullopt},
                         {"korvane-linux-x86_64", FServico->Url("/builds/korvane-linux-x86_64"),
                          static_cast<std::int64_t>(build.size()), digest}}),
            ReleaseJson("v1.4.0", "Notas do sistema"),
        });
        TConfiguracao config = ConfiguracaoDeTeste(FServico->ApiUrl(), *FPasta);
        // Makes the updater treat the scratch script as the running program instead of the test
        // binary.
        config.Executavel = Executavel();
        return config;
    }

    // Reads the progress title caption; "Aguardando ação" is the idle text every test expects once
    // the update is over.
    static QString Status(QWidget& janela) {
        return janela.findChild<TPainel*>("pnlTitleProgress")->Caption();
    }

private slots:
    void SimTrocaOExecutavelIniciaABuildNovaEEncerra() {
        const TConfiguracao config = Preparar(200, DigestDe(BuildNova));
        TJanelaAberta aberta = MostrarJanela(config);
        // Queues one Yes for the update question; any later confirmation gets No from the empty
        // queue.
        aberta.Mensagens->Respostas = {true};
        bool esgotou = false;
        // A 15 s guard quits the loop and sets esgotou, so a window that never ends the program
        // fails instead of hanging. Passing needs the program to quit itself with code 0.
        QTimer::singleShot(15000, [&] {
            esgotou = true;
            QCoreApplication::quit();
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY2(!esgotou, "the program did not end");
        QCOMPARE(
            aberta.Mensagens->Confirmacoes,
            QStringList{"Uma nova versão do Korvane está disponível.\r\nDeseja atualizar agora?"});
        // The last request to the service must have carried no user-agent header.
        QVERIFY(!FServico->UltimoPedido().Cabecalho("user-agent"));

        // The swap waits for this process, the program, to end.
        const fs::path argumentos = FPasta->Caminho() / "argumentos";
        // The stand-in script writes the file when it runs; until then there is none to read.
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(argumentos) && !Ler(argumentos).empty(),
                                 10000);
        // The old build records its arguments: the swap flag, then this process's pid, which the
        // swap waits on.
        QCOMPARE(Ler(argumentos), "--trocar-executavel " + std::to_string(getpid()) + "\n");
        QCOMPARE(Ler(FPasta->Caminho() / "korvane-linux-x86_64.new"), BuildNova);
        // The helper script is expected to remove itself after the swap; allow it 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(FPasta->Caminho() / "update_script.sh"), 5000);
    }

    // Nothing is queued in Respostas, so the update question is answered No; the build must never
    // be requested and the window returns to idle with its list filled.
    void NaoNemBaixaEPreencheALista() {
        const TConfiguracao config = Preparar(200, DigestDe(BuildNova));
        ABRIR_E_LISTAR(aberta, config);
        QTRY_COMPARE(aberta.Janela->findChild<QComboBox*>("cbbSelecionar")->count(), 1);
        QCOMPARE(aberta.Mensagens->Confirmacoes.size(), 1);
        QCOMPARE(FServico->ContarPedidos("/builds/korvane-linux-x86_64"), 0);
        QCOMPARE(Status(*aberta.Janela), QString("Aguardando ação"));
        QVERIFY(aberta.Janela->findChild<QLabel*>("lblBaixar")->isEnabled());
    }

    // pedidos counts requests for the build: 1 when the download runs and then fails, 0 when a
    // pinned key refuses the unsigned release before any download. causa is the text expected
    // after "Erro ao atualizar o Korvane: ".
    void FalhaDizPorQueEDevolveAJanela_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("digestCerto");
        QTest::addColumn<bool>("chaveFixada");
        QTest::addColumn<int>("pedidos");
        QTest::addColumn<QString>("causa");
        QTest::newRow("404") << 404 << true << false << 1 << "HTTP 404";
        QTest::newRow("digest errado")
            << 200 << false << false << 1 << "Arquivo corrompido: o SHA-256 não confere.";
        QTest::newRow("sem assinatura com chave fixada")
            << 200 << true << true << 0
            << "A assinatura de korvane-linux-x86_64 não confere; o arquivo foi descartado.";
    }

    void FalhaDizPorQueEDevolveAJanela() {
        QFETCH(int, status);
        QFETCH(bool, digestCerto);
        QFETCH(bool, chaveFixada);
        QFETCH(int, pedidos);
        QFETCH(QString, causa);
        TConfiguracao config =
            Preparar(status, digestCerto ? DigestDe(BuildNova) : DigestDe("outra coisa"));
        if (chaveFixada) {
            // Pinning a public key means the release, which has no signature, is refused before
            // the build is fetched.
            config.ChavesPublicas = {TAssinante().ChavePublica()};
        }
        TJanelaAberta aberta = MostrarJanela(config);
        aberta.Mensagens->Respostas = {true};
        // The error message and the filled list both arrive asynchronously, so each is waited for
        // in turn.
        QTRY_COMPARE(aberta.Mensagens->Informacoes.size(), 1);
        QTRY_COMPARE(aberta.Janela->findChild<QComboBox*>("cbbSelecionar")->count(), 1);

        QCOMPARE(aberta.Mensagens->Informacoes,
                 QStringList{QStringLiteral("Erro ao atualizar o Korvane: ") + causa});
        QCOMPARE(FServico->ContarPedidos("/builds/korvane-linux-x86_64"), pedidos);
        QVERIFY(aberta.Janela->isVisible());
        QCOMPARE(Status(*aberta.Janela), QString("Aguardando ação"));
        QVERIFY(aberta.Janela->findChild<QLabel*>("lblBaixar")->isEnabled());
        QCOMPARE(aberta.Mensagens->Confirmacoes.size(), 1);
        // A failed update must leave the old build as it was, with no ".new" file or swap script
        // behind.
        QCOMPARE(Ler(Executavel()), BuildVelha);
        QVERIFY(!fs::exists(FPasta->Caminho() / "korvane-linux-x86_64.new"));
        QVERIFY(!fs::exists(FPasta->Caminho() / "update_script.sh"));
    }

    // The bar follows the new build's bytes as it follows a package's; when the build is then
    // refused, the window says so and no bar is left that reads as done.
    void BarraSegueODownloadDaAtualizacao() {
        // 200 000 bytes sent in 4 000-byte blocks with 2 ms between them is 50 blocks over at
        // least about 100 ms, long enough to sample partial percentages. The wrong digest makes
        // the build be refused at the end.
        const std::string build(200'000, 'k');
        TServicoReleases::TOpcoesArquivo aosPoucos;
        aosPoucos.TamanhoDoBloco = 4000;
        aosPoucos.AtrasoEntreBlocos = std::chrono::milliseconds(2);
        const TConfiguracao config = Preparar(200, DigestDe("outra coisa"), build, aosPoucos);
        TJanelaAberta aberta = MostrarJanela(config);
        aberta.Mensagens->Respostas = {true};
        auto* porcentagem = aberta.Janela->findChild<TPainel*>("pnlTitlePorcentagem");
        QStringList vistas;
        QTRY_VERIFY(Status(*aberta.Janela) == "Atualizando Korvane...");
        // Polls the percentage caption every millisecond until the error appears, keeping only
        // changes; the 1000-entry cap stops a loop that never ends.
        while (aberta.Mensagens->Informacoes.isEmpty()) {
            if (vistas.isEmpty() || vistas.last() != porcentagem->Caption()) {
                vistas.append(porcentagem->Caption());
            }
            QTest::qWait(1);
            QVERIFY(vistas.size() < 1000);
        }

        // At least one caption other than 0% and 100% proves the bar moved; on failure every
        // caption seen is printed.
        QVERIFY2(std::any_of(vistas.begin(), vistas.end(),
                             [](const QString& p) { return p != "0%" && p != "100%"; }),
                 qPrintable(vistas.join(' ')));
        QCOMPARE(aberta.Mensagens->Informacoes,
                 QStringList{"Erro ao atualizar o Korvane: Arquivo corrompido: o SHA-256 não "
                             "confere."});
        QCOMPARE(Status(*aberta.Janela), QString("Aguardando ação"));
        // After the refusal the bar is reset: caption "0%" and a fill shape of width 0.
        QCOMPARE(porcentagem->Caption(), QString("0%"));
        QCOMPARE(aberta.Janela->findChild<QWidget*>("shapeProgress")->width(), 0);
    }
};

QTEST_MAIN(TAutoAtualizacaoTest)
#include "TAutoAtualizacaoTest.moc"
