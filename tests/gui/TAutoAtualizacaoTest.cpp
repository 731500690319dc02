#include "tests/gui/TJanelaAberta.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "view/componentes/TPainel.h"

#include <QLabel>
#include <QTimer>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The new build: when started, it leaves a marker next to itself.
const std::string BuildNova = "#!/bin/sh\necho iniciado > \"$(dirname \"$0\")/marcador\"\n";
const std::string BuildVelha = "#!/bin/sh\nexit 0\n";

}  // namespace

class TAutoAtualizacaoTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TServicoReleases> FServico;
    std::unique_ptr<TPastaTemporaria> FPasta;

    fs::path Executavel() const { return FPasta->Caminho() / "korvane-linux-x86_64"; }

    // The running program is a stand-in in a scratch folder; the service offers a newer build.
    TConfiguracao Preparar(int status, const std::string& digest) {
        FServico = std::make_unique<TServicoReleases>();
        FPasta = std::make_unique<TPastaTemporaria>("korvane-auto");
        std::ofstream(Executavel(), std::ios::binary) << BuildVelha;
        fs::permissions(Executavel(), fs::perms::owner_all);
        FServico->PublicarArquivo("/builds/korvane-linux-x86_64", BuildNova, {.Status = status});
        FServico->DefinirReleases({
            ReleaseJson("manager.99.0.0.0", "Nova versão",
                        {{"Korvane.exe", FServico->Url("/builds/Korvane.exe"), 1, std::nullopt},
                         {"korvane-linux-x86_64", FServico->Url("/builds/korvane-linux-x86_64"),
                          static_cast<std::int64_t>(BuildNova.size()), digest}}),
            ReleaseJson("v1.4.0", "Notas do sistema"),
        });
        TConfiguracao config = ConfiguracaoDeTeste(FServico->ApiUrl(), *FPasta);
        config.Executavel = Executavel();
        return config;
    }

    static QString Status(QWidget& janela) {
        return janela.findChild<TPainel*>("pnlTitleProgress")->Caption();
    }

private slots:
    void SimTrocaOExecutavelIniciaABuildNovaEEncerra() {
        const TConfiguracao config = Preparar(200, DigestDe(BuildNova));
        TJanelaAberta aberta = MostrarJanela(config);
        aberta.Mensagens->Respostas = {true};
        bool esgotou = false;
        QTimer::singleShot(15000, [&] {
            esgotou = true;
            QCoreApplication::quit();
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY2(!esgotou, "the program did not end");
        QCOMPARE(
            aberta.Mensagens->Confirmacoes,
            QStringList{"Uma nova versão do Korvane está disponível.\r\nDeseja atualizar agora?"});
        QVERIFY(!FServico->UltimoPedido().Cabecalho("user-agent"));

        const fs::path marcador = FPasta->Caminho() / "marcador";
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(marcador), 10000);
        QCOMPARE(Ler(Executavel()), BuildNova);
        QVERIFY((fs::status(Executavel()).permissions() & fs::perms::owner_exec) !=
                fs::perms::none);
        QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(FPasta->Caminho() / "update_script.sh"), 5000);
        QVERIFY(!fs::exists(FPasta->Caminho() / "korvane-linux-x86_64.new"));
    }

    void NaoNemBaixaEPreencheALista() {
        const TConfiguracao config = Preparar(200, DigestDe(BuildNova));
        ABRIR_E_LISTAR(aberta, config);
        QTRY_COMPARE(aberta.Janela->findChild<QComboBox*>("cbbSelecionar")->count(), 1);
        QCOMPARE(aberta.Mensagens->Confirmacoes.size(), 1);
        QCOMPARE(FServico->ContarPedidos("/builds/korvane-linux-x86_64"), 0);
        QCOMPARE(Status(*aberta.Janela), QString("Aguardando ação"));
        QVERIFY(aberta.Janela->findChild<QLabel*>("lblBaixar")->isEnabled());
    }

    void FalhaNaoAplicaNadaESegueAberta_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("digestCerto");
        QTest::newRow("404") << 404 << true;
        QTest::newRow("digest errado") << 200 << false;
    }

    void FalhaNaoAplicaNadaESegueAberta() {
        QFETCH(int, status);
        QFETCH(bool, digestCerto);
        const TConfiguracao config =
            Preparar(status, digestCerto ? DigestDe(BuildNova) : DigestDe("outra coisa"));
        TJanelaAberta aberta = MostrarJanela(config);
        aberta.Mensagens->Respostas = {true};
        QTRY_COMPARE(FServico->ContarPedidos("/builds/korvane-linux-x86_64"), 1);
        QTRY_COMPARE(aberta.Janela->findChild<QComboBox*>("cbbSelecionar")->count(), 1);
        QTest::qWait(200);

        QVERIFY(aberta.Janela->isVisible());
        QVERIFY(aberta.Mensagens->Informacoes.isEmpty());
        QCOMPARE(Status(*aberta.Janela), QString("Atualizando Korvane..."));
        QVERIFY(!aberta.Janela->findChild<QLabel*>("lblBaixar")->isEnabled());
        QCOMPARE(Ler(Executavel()), BuildVelha);
        QVERIFY(!fs::exists(FPasta->Caminho() / "korvane-linux-x86_64.new"));
        QVERIFY(!fs::exists(FPasta->Caminho() / "update_script.sh"));
    }
};

QTEST_MAIN(TAutoAtualizacaoTest)
#include "TAutoAtualizacaoTest.moc"
