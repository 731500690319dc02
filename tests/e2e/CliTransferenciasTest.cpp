/*
 * Runs korvane-cli's install, download, status and restaurar end to end against the local release
 * service, checking the files left behind and what the program reports. The CliTransferencias
 * fixture puts TEMP, the support log and the Tervalo folder under one scratch root and passes them
 * through Ambiente. Executar appends --api-url for the fixture's service. Publicar serves bytes
 * and returns the asset entry ReleaseJson takes, so a test publishes files before setting its
 * releases. Iniciar starts a background run that can be signalled, and MatarNoMeio kills one
 * part-way so the next command's recovery of the folder can be checked.
 */
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ExecucaoDeComando.h"
#include "tests/support/ExecutavelDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "tests/support/ZipDeTeste.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TLista = std::vector<std::string>;

// korvane-cli install and download against the local service, with TEMP in a scratch folder;
// stderr is a file here, so progress comes one line per file.
class CliTransferencias : public ::testing::Test {
protected:
    // Both folders exist before each test, since expected results compare TEMP and the Tervalo
    // folder to exact listings.
    void SetUp() override {
        fs::create_directories(Temp());
        fs::create_directories(Pasta());
    }

    fs::path Temp() const { return FRaiz.Caminho() / "temp"; }
    fs::path Pasta() const { return FRaiz.Caminho() / "Tervalo"; }

    // Where the program writes its support log, given that Ambiente sets XDG_STATE_HOME to estado
    // under the scratch root.
    fs::path Registro() const { return FRaiz.Caminho() / "estado" / "korvane" / "korvane.log"; }

    // TEMP, the support log and the shop's Tervalo folder in the scratch folder.
    std::string Ambiente() const {
        // Each path is single-quoted for the shell, and the trailing space keeps the next
        // assignment or the program name apart.
        return "TEMP='" + Temp().string() + "' XDG_STATE_HOME='" +
               (FRaiz.Caminho() / "estado").string() + "' KORVANE_PASTA='" + Pasta().string() +
               "' ";
    }

    // The test's ambiente follows the fixture's assignments, and --api-url comes last, after the
    // test's own arguments.
    TExecucao Executar(const std::string& argumentos, const std::string& ambiente = "") {
        return ExecutarComando(Ambiente() + ambiente + " " + KORVANE_CLI + " " + argumentos +
                                   " --api-url " + FServico.ApiUrl(),
                               FRaiz.Caminho() / "stderr.txt");
    }

    // Started in the background: its pid, to signal it; its stderr goes to a file.
    pid_t Iniciar(const std::string& argumentos) {
        // exec makes the shell become env, which in turn runs the program in the same process. The
        // pid fork returns is therefore the program's own, and a signal reaches it rather than a
        // shell in between. Stdout is discarded.
        const std::string comando = "exec env " + Ambiente() + KORVANE_CLI + " " + argumentos +
                                    " --api-url " + FServico.ApiUrl() + " >/dev/null 2>'" +
                                    ArquivoDeErros().string() + "'";
        const pid_t filho = fork();
        if (filho == 0) {
            // Runs only in the child. If execl returns, it failed, and _exit(127) ends the child
            // without returning into the copied test process.
            execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // -1 when fork fails, which the callers' ASSERT_GT rejects.
        return filho;
    }
    fs::path ArquivoDeErros() const { return FRaiz.Caminho() / "stderr-fundo.txt"; }
    // Whether the program Iniciar started has written to stderr: until its shell runs, the
    // file is not there at all.
    bool EscreveuErros() const {
        // With an error_code, file_size reports a missing file through semArquivo instead of
        // throwing.
        std::error_code semArquivo;
        const auto tamanho = fs::file_size(ArquivoDeErros(), semArquivo);
        return !semArquivo && tamanho > 0;
    }

    TArquivoJson Publicar(const std::string& nome, const std::string& bytes,
                          TServicoReleases::TOpcoesArquivo opcoes = {}) {
        FServico.PublicarArquivo("/" + nome, bytes, opcoes);
        // The entry for ReleaseJson holds the name, the URL, the size of the bytes served and no
        // digest. A test may set Digest or Nome on the returned copy afterwards.
        return {nome, FServico.Url("/" + nome), static_cast<std::int64_t>(bytes.size()), {}};
    }

    // Builds the archive on disk, reads it back as bytes and removes the file, so the scratch root
    // keeps no package.
    std::string Zip(const std::vector<TEntradaDeTeste>& entradas) {
        const auto arquivo = FRaiz.Caminho() / "pacote.zip";
        CriarZip(arquivo, entradas);
        std::string bytes = Ler(arquivo);
        fs::remove(arquivo);
        return bytes;
    }

    // Whether the folder holds, at its top, a name that passa.
    bool TemNaPasta(const std::function<bool(const fs::directory_entry&)>& passa) const {
        // Errors end the loop instead of throwing, so a folder that is missing or changing under a
        // running command simply gives false.
        std::error_code erro;
        for (fs::directory_iterator item(Pasta(), erro), fim; !erro && item != fim;
             item.increment(erro)) {
            if (passa(*item)) {
                return true;
            }
        }
        return false;
    }

    // Starts the command and kills it outright once quando holds, as a power cut would.
    void MatarNoMeio(const std::string& argumentos, const std::function<bool()>& quando) {
        const pid_t filho = Iniciar(argumentos);
        ASSERT_GT(filho, 0);
        // Waits at most 60 seconds, checking quando with no pause between checks, then sends
        // SIGKILL whether quando held or not.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!quando() && std::chrono::steady_clock::now() < limite) {
        }
        kill(filho, SIGKILL);
        int estado = 0;
        waitpid(filho, &estado, 0);
        // A process that ends on its own reports WIFEXITED instead, meaning the kill came too late
        // to interrupt anything.
        EXPECT_TRUE(WIFSIGNALED(estado)) << "the command ended before the kill";
    }

    // What the program prints on stderr after undoing an interrupted change in the folder.
    std::string LinhaDaRecuperacao() const {
        return "Uma instalação ou restauração interrompida em " + Pasta().string() +
               " foi desfeita: a pasta voltou a ser como era antes dela.\n";
    }

    TServicoReleases FServico;
    TPastaTemporaria FRaiz;
};

TEST_F(CliTransferencias, InstallSistemaGuardaOExecutavelEExtraiONovo) {
    Escrever(Pasta() / "Tervalo.exe", "velho");
    Escrever(Pasta() / "Server.exe", "server velho");
    // v1.2 is the first sistema release listed and is the one expected to install. v1.1 is never
    // requested, and the comandas release leaves Server.exe alone.
    FServico.DefinirReleases({
        ReleaseJson("comandas.2.1", "", {Publicar("Server-2.1.exe", "server novo")}),
        ReleaseJson("v1.2", "", {Publicar("Tervalo-1.2.zip", Zip({{"Tervalo.exe", "novo"}}))}),
        ReleaseJson("v1.1", "", {Publicar("Tervalo-1.1.zip", "nunca pedido")}),
    });

    const auto execucao =
        Executar("install --mode sistema --json --folder '" + Pasta().string() + "'");

    ASSERT_EQ(execucao.Codigo, 0) << execucao.Erros;
    // With stderr a file, progress is one line per file, counted as (1/1).
    EXPECT_EQ(execucao.Erros, "Baixando Tervalo-1.2.zip (1/1)\n");
    const TLista conteudo = Listar(Pasta());
    ASSERT_EQ(conteudo.size(), 3u);
    EXPECT_EQ(conteudo[0], "Server.exe");
    EXPECT_EQ(conteudo[1], "Tervalo.exe");
    // The replaced executable is renamed Tervalo_ followed by eight digits, an underscore and six
    // digits, and keeps the old bytes.
    EXPECT_TRUE(std::regex_match(conteudo[2], std::regex(R"(Tervalo_\d{8}_\d{6}\.exe)")))
        << conteudo[2];
    EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "novo");
    EXPECT_EQ(Ler(Pasta() / conteudo[2]), "velho");
    EXPECT_EQ(Ler(Pasta() / "Server.exe"), "server velho");
    // Both versions are null because neither "velho" nor "novo" is an executable carrying a
    // version. package names the download's path, erp_update.zip under TEMP.
    EXPECT_EQ(execucao.Saida,
              R"({"mode":"sistema","tag":"v1.2","file":"Tervalo-1.2.zip","package":")" +
                  (Temp() / "erp_update.zip").string() + R"(","folder":")" + Pasta().string() +
                  R"(","backup":")" + (Pasta() / conteudo[2]).string() +
                  R"(","previousVersion":null,"version":null,"changed":true})"
                  "\n");
    EXPECT_EQ(FServico.ContarPedidos("/Tervalo-1.1.zip"), 0);
}

TEST_F(CliTransferencias, InstallComandasDaTagCopiaParaServer) {
    // --tag picks comandas.2.1 over comandas.2.2, which is listed first.
    FServico.DefinirReleases({
        ReleaseJson("comandas.2.2", "", {Publicar("Server-2.2.exe", "2.2")}),
        ReleaseJson("comandas.2.1", "", {Publicar("Server-2.1.exe", "2.1")}),
    });
    const fs::path nova = FRaiz.Caminho() / "nova" / "pasta";

    // The target folder does not exist before the run, and afterwards it holds the release's file
    // as Server.exe.
    const auto execucao =
        Executar("install --mode comandas --tag comandas.2.1 --folder '" + nova.string() + "'");

    ASSERT_EQ(execucao.Codigo, 0) << execucao.Erros;
    // Without --json, success is a fixed line on stdout.
    EXPECT_EQ(execucao.Saida, "Arquivo baixados com sucesso\n");
    EXPECT_EQ(Listar(nova), TLista{"Server.exe"});
    EXPECT_EQ(Ler(nova / "Server.exe"), "2.1");
    EXPECT_EQ(FServico.ContarPedidos("/Server-2.2.exe"), 0);
}

TEST_F(CliTransferencias, InstallQueFalhaDizOQueAJanelaDiria) {
    // Both failures must leave the folder with only the old executable and print nothing on
    // stdout. Stderr holds the progress line and then the error text.
    Escrever(Pasta() / "Tervalo.exe", "velho");
    const struct {
        const char* Nome;
        std::string Arquivo;
        int Status;
        std::string Erro;
    } casos[] = {
        {"404", "Tervalo-1.2.zip", 404, "Erro no download: HTTP 404\n"},
        {"formato", "Tervalo-1.2.rar", 200,
         "Erro na instalação: Formato de pacote não suportado: .rar\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // DefinirReleases replaces the list on each pass, so each case sees one release whose one
        // asset is served under its own name and status.
        FServico.DefinirReleases(
            {ReleaseJson("v1.2", "", {Publicar(caso.Arquivo, "Rar!", {.Status = caso.Status})})});
        const auto execucao =
            Executar("install --mode sistema --folder '" + Pasta().string() + "'");
        EXPECT_EQ(execucao.Codigo, 1);
        EXPECT_EQ(execucao.Saida, "");
        EXPECT_EQ(execucao.Erros, "Baixando " + caso.Arquivo + " (1/1)\n" + caso.Erro);
        EXPECT_EQ(Listar(Pasta()), TLista{"Tervalo.exe"});
        EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "velho");
    }
}

TEST_F(CliTransferencias, DownloadSalvaOsArquivosQueCasamComAsChaves) {
    // Keys match case-insensitively inside asset names. EPSON finds driver-epson-tm-t20.zip and
    // driver3 finds Driver3.exe, while LEIAME.txt and Driver5.exe match neither key.
    FServico.DefinirReleases({
        ReleaseJson("drivers.3.1", "",
                    {Publicar("driver-epson-tm-t20.zip", "epson"), Publicar("LEIAME.txt", "leia"),
                     Publicar("Driver3.exe", "d3"), Publicar("Driver5.exe", "d5")}),
    });

    const auto execucao = Executar(
        "download --mode drivers --match EPSON driver3 --json --folder '" + Pasta().string() + "'");

    ASSERT_EQ(execucao.Codigo, 0) << execucao.Erros;
    // Progress follows the release's asset order, not the order of the keys, and the total counts
    // only matched files.
    EXPECT_EQ(execucao.Erros,
              "Baixando driver-epson-tm-t20.zip (1/2)\nBaixando Driver3.exe (2/2)\n");
    EXPECT_EQ(Listar(Pasta()), (TLista{"Driver3.exe", "driver-epson-tm-t20.zip"}));
    EXPECT_EQ(Ler(Pasta() / "Driver3.exe"), "d3");
    // files lists full paths in the same order as the progress lines.
    EXPECT_EQ(execucao.Saida, R"({"mode":"drivers","tag":"drivers.3.1","folder":")" +
                                  Pasta().string() + R"(","files":[")" +
                                  (Pasta() / "driver-epson-tm-t20.zip").string() + R"(",")" +
                                  (Pasta() / "Driver3.exe").string() + "\"]}\n");
}

// A box's caption matches by the box's key, as the window's box does: "Bibliox.zip" takes
// Bibliox-x64.zip too, and "DriverEpsonTmT20.zip" the published Epson file.
TEST_F(CliTransferencias, DownloadTomaONomeDeUmaCaixaPelaChaveDela) {
    // bibliox.ZIP matches Bibliox-x64.zip, and DriverEpsonTmT20.zip matches
    // driver-epson-tm-t20-tm-t20x.zip. Modelos.zip is never named, so it stays out.
    FServico.DefinirReleases({
        ReleaseJson("add-ons.2.0", "",
                    {Publicar("Bibliox-x64.zip", "b"), Publicar("Modelos.zip", "m"),
                     Publicar("Fiadex.exe", "f")}),
        ReleaseJson("drivers.3.1", "", {Publicar("driver-epson-tm-t20-tm-t20x.zip", "e")}),
    });
    const std::string pasta = " --folder '" + Pasta().string() + "'";

    // Two keys follow a single --match, so one --match takes several values.
    auto execucao = Executar("download --mode addons --match bibliox.ZIP Fiadex.exe" + pasta);
    ASSERT_EQ(execucao.Codigo, 0) << execucao.Erros;
    EXPECT_EQ(Listar(Pasta()), (TLista{"Bibliox-x64.zip", "Fiadex.exe"}));

    execucao = Executar("download --mode drivers --match DriverEpsonTmT20.zip" + pasta);
    ASSERT_EQ(execucao.Codigo, 0) << execucao.Erros;
    EXPECT_EQ(Ler(Pasta() / "driver-epson-tm-t20-tm-t20x.zip"), "e");
}

TEST_F(CliTransferencias, DownloadParaNoPrimeiroArquivoQueFalha) {
    // .zip and .exe together select all three assets, so the total is 3, and Fiadex.exe is served
    // with a 404.
    FServico.DefinirReleases({
        ReleaseJson("add-ons.1.8", "",
                    {Publicar("Bibliox.zip", "b"), Publicar("Fiadex.exe", "x", {.Status = 404}),
                     Publicar("Tintaro.zip", "t")}),
    });

    const auto execucao =
        Executar("download --mode addons --match .zip .exe --folder '" + Pasta().string() + "'");

    EXPECT_EQ(execucao.Codigo, 1);
    EXPECT_EQ(execucao.Saida, "");
    EXPECT_EQ(execucao.Erros,
              "Baixando Bibliox.zip (1/3)\nBaixando Fiadex.exe (2/3)\n"
              "Erro ao baixar arquivos: HTTP 404\n");
    // The file saved before the failure stays, and Tintaro.zip, which comes after it, is never
    // requested.
    EXPECT_EQ(Listar(Pasta()), TLista{"Bibliox.zip"});
    EXPECT_EQ(FServico.ContarPedidos("/Tintaro.zip"), 0);
}

// Names from the release list and the package reach stderr with their escapes shown, not run.
TEST_F(CliTransferencias, EscapesDoServidorNaoChegamAoTerminal) {
    const auto zip = FRaiz.Caminho() / "escape.zip";
    // The archive holds a valid Tervalo.exe and a second entry whose name contains ESC and BEL.
    CriarZipCru(zip, {EntradaCrua("Tervalo.exe", "novo"), EntradaCrua("a\x1b]0;x\x07.txt", "a")});
    TArquivoJson arquivo = Publicar("Tervalo.zip", Ler(zip));
    // Only the listed name carries escapes; the URL still points at /Tervalo.zip as published. The
    // download therefore succeeds, and the failure comes from the entry name.
    arquivo.Nome = "Tervalo\x1b[2J\xc2\x9b.zip";
    FServico.DefinirReleases({ReleaseJson("v1.2", "", {arquivo})});

    const auto execucao = Executar("install --mode sistema --folder '" + Pasta().string() + "'");

    EXPECT_EQ(execucao.Codigo, 1);
    EXPECT_EQ(execucao.Erros,
              "Baixando Tervalo\\x1B[2J\\u009B.zip (1/1)\n"
              "Erro na instalação: O ZIP contém uma entrada com nome inválido: a\\x1B]0;x\\x07.txt"
              " — Nome de arquivo inválido: \"a\\x1B]0;x\\x07.txt\" (contém caractere de "
              "controle).\n");
    // The bad entry stops the install before anything lands in the folder, Tervalo.exe included.
    EXPECT_TRUE(Listar(Pasta()).empty());
}

// Ctrl-C or a request to end while the package arrives: the job is cancelled, not killed,
// and nothing of it is left in the folder or in TEMP.
TEST_F(CliTransferencias, InterromperOInstallCancelaEDeixaTudoComoEstava) {
    Escrever(Pasta() / "Tervalo.exe", "velho");
    // Compressed, the package is a few hundred bytes: in blocks this small it takes seconds to
    // arrive, so the signal comes while it does, even on a loaded machine.
    FServico.DefinirReleases({ReleaseJson(
        "v1.2", "",
        {Publicar("Tervalo-1.2.zip", Zip({{"Tervalo.exe", std::string(4000, 'n')}}),
                  {.TamanhoDoBloco = 8, .AtrasoEntreBlocos = std::chrono::milliseconds(100)})})});
    // Each signal gets its own run. The stderr file is removed first, so EscreveuErros waits for
    // this run's first line and not the previous run's.
    for (const int sinal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sinal);
        fs::remove(ArquivoDeErros());
        const pid_t filho = Iniciar("install --mode sistema --folder '" + Pasta().string() + "'");
        ASSERT_GT(filho, 0);
        // Up to 500 waits of 10 ms, five seconds in all, for the progress line. Then 200 ms more,
        // so the download is under way when the signal lands.
        for (int i = 0; i < 500 && !EscreveuErros(); ++i) {
            usleep(10'000);
        }
        usleep(200'000);
        kill(filho, sinal);
        int estado = 0;
        waitpid(filho, &estado, 0);
        // A normal exit with code 1, not death by the signal, shows the program caught the signal
        // and cancelled the job itself.
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 1);
        EXPECT_EQ(Ler(ArquivoDeErros()),
                  "Baixando Tervalo-1.2.zip (1/1)\nErro no download: Transferência cancelada.\n");
        EXPECT_EQ(Listar(Pasta()), TLista{"Tervalo.exe"});
        EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "velho");
        // TEMP is empty too, so the partial package did not stay behind.
        EXPECT_TRUE(Listar(Temp()).empty());
    }
}

// A release of page 1 is still found when the connection drops on page 2.
TEST_F(CliTransferencias, DownloadDaTagDaPrimeiraPaginaComASegundaCortada) {
    // drivers.3.1 comes first, ahead of 150 sistema releases. At 100 a page it sits on page 1, so
    // the cut on page 2 cannot hide it.
    std::vector<std::string> releases{
        ReleaseJson("drivers.3.1", "", {Publicar("Driver3.exe", "d3")})};
    for (int i = 150; i >= 1; --i) {
        releases.push_back(ReleaseJson("v1." + std::to_string(i), std::nullopt));
    }
    FServico.DefinirReleases(std::move(releases));
    FServico.CortarPagina(2);

    const auto execucao = Executar(
        "download --mode drivers --tag drivers.3.1 --match driver3 "
        "--folder '" +
        Pasta().string() + "'");

    // A cut page makes list exit 1, but a download that found its tag exits 0 and only warns.
    EXPECT_EQ(execucao.Codigo, 0) << execucao.Erros;
    EXPECT_TRUE(execucao.Erros.starts_with("A página 2 da lista de versões não pôde ser obtida;"))
        << execucao.Erros;
    // The page warning comes first on stderr, and the progress line ends it.
    EXPECT_TRUE(execucao.Erros.ends_with("\nBaixando Driver3.exe (1/1)\n")) << execucao.Erros;
    EXPECT_EQ(Ler(Pasta() / "Driver3.exe"), "d3");
}

TEST_F(CliTransferencias, NadaParaTransferirSaiComUm) {
    // drivers.3.1 has one asset, v1.2 has none, and there is no comandas release, so each case
    // below finds nothing to transfer.
    FServico.DefinirReleases({
        ReleaseJson("drivers.3.1", "", {Publicar("Driver3.exe", "d3")}),
        ReleaseJson("v1.2", "", {}),
    });
    const struct {
        std::string Argumentos;
        std::string Erro;
    } casos[] = {
        {"download --mode drivers --match Bematech", "Nenhum arquivo selecionado para download.\n"},
        {"install --mode sistema", "Esta versão não contém arquivos.\n"},
        {"install --mode comandas", "Nenhum item disponível neste modo\n"},
        {"download --mode drivers --tag drivers.9 --match D",
         "Versão não encontrada neste modo: drivers.9\n"},
        // Values that look like help are values; --match may come more than once.
        {"download --mode drivers --match -h", "Nenhum arquivo selecionado para download.\n"},
        {"download --mode drivers --match Bematech --match Epson",
         "Nenhum arquivo selecionado para download.\n"},
        {"install --mode sistema --tag --help", "Versão não encontrada neste modo: --help\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Argumentos);
        // Each case exits 1 with only its own message on stderr, and the folder stays empty.
        const auto execucao = Executar(caso.Argumentos + " --folder '" + Pasta().string() + "'");
        EXPECT_EQ(execucao.Codigo, 1);
        EXPECT_EQ(execucao.Erros, caso.Erro);
        EXPECT_TRUE(Listar(Pasta()).empty());
    }
}

TEST_F(CliTransferencias, ArgumentosInvalidosSaemComDois) {
    // Every case is a usage error caught before any request. Each exits 2 with the usage text on
    // stderr, and the request count stays at zero across all nine cases.
    const std::string pasta = " --folder '" + Pasta().string() + "'";
    for (const std::string& argumentos : {
             "install --mode drivers" + pasta,
             "install" + pasta,
             "install --mode sistema --match x" + pasta,
             "download --mode sistema --match x" + pasta,
             "download --mode drivers" + pasta,
             "download --mode drivers --match" + pasta,
             "download --mode drivers --match ''" + pasta,
             "download --mode drivers --match x ''" + pasta,
             "download --mode drivers --match x --tag" + pasta,
         }) {
        SCOPED_TRACE(argumentos);
        const auto execucao = Executar(argumentos);
        EXPECT_EQ(execucao.Codigo, 2);
        EXPECT_NE(execucao.Erros.find("uso: korvane-cli"), std::string::npos);
        EXPECT_EQ(FServico.Pedidos().size(), 0u);
    }
}

TEST_F(CliTransferencias, ComJsonUmaFalhaAindaDizOQueChegouEOnde) {
    Escrever(Pasta() / "Tervalo.exe", "velho");
    FServico.DefinirReleases({
        ReleaseJson("v1.2", "", {Publicar("Tervalo-1.2.zip", "x", {.Status = 404})}),
        ReleaseJson("add-ons.1.8", "",
                    {Publicar("Bibliox.zip", "b"), Publicar("Fiadex.zip", "x", {.Status = 500})}),
    });

    // install's JSON on a failed download: package and backup are null, changed is false, and the
    // error text is added as error.
    const auto install =
        Executar("install --mode sistema --json --folder='" + Pasta().string() + "'");
    EXPECT_EQ(install.Codigo, 1);
    EXPECT_EQ(install.Saida, R"({"mode":"sistema","tag":"v1.2","file":"Tervalo-1.2.zip",)"
                             R"("package":null,"folder":")" +
                                 Pasta().string() +
                                 R"(","backup":null,"previousVersion":null,"version":null,)"
                                 R"("changed":false,"error":"Erro no download: HTTP 404"})"
                                 "\n");

    // add-ons is accepted and shown as addons. --match=.zip selects both archives, and files lists
    // only the one saved before the 500.
    const auto download =
        Executar("download --mode add-ons --match=.zip --json --folder '" + Pasta().string() + "'");
    EXPECT_EQ(download.Codigo, 1);
    EXPECT_EQ(download.Saida, R"({"mode":"addons","tag":"add-ons.1.8","folder":")" +
                                  Pasta().string() + R"(","files":[")" +
                                  (Pasta() / "Bibliox.zip").string() +
                                  R"("],"error":"Erro ao baixar arquivos: HTTP 500"})"
                                  "\n");
}

TEST_F(CliTransferencias, StatusERestaurarPelaCopiaMaisNova) {
    // "atual", "antiga" and "recente" are 5, 6 and 7 bytes, the sizes the status JSON reports.
    Escrever(Pasta() / "Tervalo.exe", "atual");
    Escrever(Pasta() / "Tervalo_20261210_080000.exe", "antiga");
    Escrever(Pasta() / "Tervalo_20261215_080000.exe", "recente");
    FServico.DefinirReleases({
        ReleaseJson("drivers.3.1", "", {}),
        ReleaseJson("v1.3", "", {}),
        ReleaseJson("v1.2", "", {}),
    });
    const std::string pasta = " --folder '" + Pasta().string() + "'";

    const auto status = Executar("status --json" + pasta);
    EXPECT_EQ(status.Codigo, 0) << status.Erros;
    // No file here carries a version, so every version is null and no update can be told.
    // Server.exe is reported absent with a null size, and latest takes the first listed release of
    // each mode.
    EXPECT_EQ(status.Saida,
              R"({"folder":")" + Pasta().string() +
                  R"(","executables":[{"name":"Tervalo.exe","present":true,"size":5,)"
                  R"("version":null},{"name":"Server.exe","present":false,"size":null,)"
                  R"("version":null}],"backups":[{"name":"Tervalo_20261210_080000.exe",)"
                  R"("of":"Tervalo.exe","date":"2026-12-10 08:00:00","size":6,)"
                  R"("version":null},{"name":"Tervalo_20261215_080000.exe","of":"Tervalo.exe",)"
                  R"("date":"2026-12-15 08:00:00","size":7,"version":null}],)"
                  R"("latest":{"sistema":"v1.3","instaladores":null,"drivers":"drivers.3.1",)"
                  R"("addons":null,"comandas":null},"update":{"sistema":null,)"
                  R"("instaladores":null,"drivers":null,"addons":null,"comandas":null},)"
                  R"("listingError":null})"
                  "\n");

    // With no --backup, the backup with the later timestamp in its name is restored, and the
    // replaced executable gets a new backup of its own.
    const auto restaurar = Executar("restaurar --mode sistema --json" + pasta);
    ASSERT_EQ(restaurar.Codigo, 0) << restaurar.Erros;
    EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "recente");
    const TLista conteudo = Listar(Pasta());
    // Four entries, because the restored backup is copied rather than moved and stays in the
    // folder.
    ASSERT_EQ(conteudo.size(), 4u);
    EXPECT_EQ(Ler(Pasta() / conteudo[3]), "atual") << conteudo[3];
    EXPECT_EQ(restaurar.Saida, R"({"mode":"sistema","folder":")" + Pasta().string() +
                                   R"(","restored":"Tervalo_20261215_080000.exe","backup":")" +
                                   (Pasta() / conteudo[3]).string() + "\"}\n");

    // A backup name that is not in the folder gives exit 1 and leaves the folder unchanged.
    const auto semCopia =
        Executar("restaurar --mode sistema --backup Tervalo_20261201_080000.exe" + pasta);
    EXPECT_EQ(semCopia.Codigo, 1);
    EXPECT_EQ(
        semCopia.Erros,
        "Erro ao restaurar: Cópia de segurança não encontrada: Tervalo_20261201_080000.exe\n");
    EXPECT_EQ(Listar(Pasta()), conteudo);
}

TEST_F(CliTransferencias, CadaAcaoDeixaUmaLinhaNoRegistroSemOToken) {
    FServico.DefinirReleases({
        ReleaseJson("v1.2", "", {Publicar("Tervalo-1.2.zip", Zip({{"Tervalo.exe", "novo"}}))}),
        ReleaseJson("drivers.3.1", "", {Publicar("Driver3.exe", "d", {.Status = 404})}),
    });
    const std::string pasta = " --folder '" + Pasta().string() + "'";
    // The token is set for both runs so the log can be searched for it afterwards.
    const std::string token = "KORVANE_GITHUB_TOKEN=segredo-do-teste";

    EXPECT_EQ(Executar("install --mode sistema" + pasta, token).Codigo, 0);
    EXPECT_EQ(Executar("download --mode drivers --match d" + pasta, token).Codigo, 1);

    const std::string registro = Ler(Registro());
    EXPECT_EQ(registro.find("segredo"), std::string::npos);
    // Two lines in run order, each a timestamp ending in Z followed by key="value" pairs. The
    // failed download records its error as resultado and leaves arquivo empty.
    EXPECT_TRUE(std::regex_match(
        registro,
        std::regex(
            R"(\S+Z acao="instalar" origem="cli" modo="sistema" tag="v1.2" arquivo="Tervalo-1.2.zip" )"
            R"(pasta="[^"]+" copia="" resultado="ok"\n)"
            R"(\S+Z acao="baixar" origem="cli" modo="drivers" tag="drivers.3.1" arquivo="" )"
            R"(pasta="[^"]+" copia="" resultado="Erro ao baixar arquivos: HTTP 404"\n)")))
        << registro;
}

TEST_F(CliTransferencias, RegistroQueNaoEArquivoNaoParaNemDesviaOComando) {
    FServico.DefinirReleases(
        {ReleaseJson("v1.2", "", {Publicar("Tervalo-1.2.zip", Zip({{"Tervalo.exe", "novo"}}))})});
    // In the link case the log path points at this file, whose content must stay as written.
    const fs::path alvo = FRaiz.Caminho() / "segredo.key";
    Escrever(alvo, "segredo");
    fs::create_directories(Registro().parent_path());
    // A FIFO with no reader hung every command after its work; a link sent the line elsewhere.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link");
        // Each pass starts from a fresh log path and an empty folder, so the install runs in full
        // both times.
        fs::remove(Registro());
        fs::remove_all(Pasta());
        fs::create_directories(Pasta());
        if (fifo) {
            ASSERT_EQ(::mkfifo(Registro().c_str(), 0600), 0);
        } else {
            fs::create_symlink(alvo, Registro());
        }
        const auto execucao =
            Executar("install --mode sistema --folder '" + Pasta().string() + "'");
        EXPECT_EQ(execucao.Codigo, 0) << execucao.Erros;
        EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "novo");
        EXPECT_EQ(Ler(alvo), "segredo");
        // The log path is still the FIFO or the link; the program neither replaced it with a
        // regular file nor wrote through it.
        EXPECT_NE(fs::symlink_status(Registro()).type(), fs::file_type::regular);
    }
}

// A power cut in the middle of an installation: the next command that names the folder, even
// one that only reads it, puts the folder back first and says so.
TEST_F(CliTransferencias, InstallMortoNoMeioEDesfeitoPeloComandoSeguinte) {
    // Three thousand extra entries make the install last long enough for the kill to land while
    // files are being swapped.
    std::vector<TEntradaDeTeste> entradas{{"Tervalo.exe", "novo"}};
    for (int i = 0; i < 3000; ++i) {
        entradas.push_back({"dados/" + std::to_string(i) + ".txt", "novo"});
    }
    FServico.DefinirReleases(
        {ReleaseJson("v1.2", "", {Publicar("Tervalo-1.2.zip", Zip(entradas))})});
    Escrever(Pasta() / "Tervalo.exe", "velho");
    fs::create_directory(Pasta() / "dados");
    // Only even-numbered data files exist beforehand, so the install both replaces files and adds
    // new ones, and recovery has to undo both.
    for (int i = 0; i < 3000; i += 2) {
        Escrever(Pasta() / "dados" / (std::to_string(i) + ".txt"), "velho");
    }
    const TLista antes = Listar(Pasta());
    const std::string pasta = " --folder '" + Pasta().string() + "'";

    // The executable has gone to its backup: the files are being swapped.
    MatarNoMeio("install --mode sistema" + pasta, [&] {
        return TemNaPasta([](const fs::directory_entry& item) {
            return item.path().filename().string().starts_with("Tervalo_");
        });
    });
    // The folder differs from before, so the kill did land part-way through the change.
    ASSERT_NE(Listar(Pasta()), antes);

    // status only reads the folder, yet it puts the folder back first, and the recovery line is
    // its whole stderr.
    const auto status = Executar("status" + pasta);
    EXPECT_EQ(status.Erros, LinhaDaRecuperacao());
    EXPECT_EQ(Listar(Pasta()), antes);
    EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "velho");
    // The recovery is logged as an action of its own.
    EXPECT_NE(Ler(Registro()).find("acao=\"recuperar\" origem=\"cli\""), std::string::npos);
}

// Killed while it copies a big backup over the executable, a restore is undone by the next
// command, and the one asked for can simply be run again.
TEST_F(CliTransferencias, RestaurarMortoNoMeioDaCopiaEDesfeitoPeloComandoSeguinte) {
    // 384 << 20 is 402,653,184 bytes (384 MiB), written below in 384 blocks of 1 MiB so that
    // copying it over the executable takes a while.
    constexpr std::uintmax_t kTamanho = 384u << 20;
    Escrever(Pasta() / "Tervalo.exe", "atual");
    {
        std::ofstream grande(Pasta() / "Tervalo_20261215_080000.exe", std::ios::binary);
        const std::string bloco(1u << 20, 'c');
        for (std::uintmax_t i = 0; i < (kTamanho >> 20); ++i) {
            grande << bloco;
        }
    }
    // An empty release list: restaurar works on the folder alone.
    FServico.DefinirReleases({});
    const TLista antes = Listar(Pasta());
    const std::string pasta = " --folder '" + Pasta().string() + "'";

    MatarNoMeio("restaurar --mode sistema" + pasta, [&] {
        return TemNaPasta([](const fs::directory_entry& item) {
            std::error_code erro;
            const std::string nome = item.path().filename().string();
            // A non-empty .korvane-*.part file in the folder means the copy of the backup is under
            // way.
            return nome.starts_with(".korvane-") && nome.ends_with(".part") &&
                   item.file_size(erro) > 0;
        });
    });
    // By then Tervalo.exe is gone from its place, so the folder is part-way through the change.
    EXPECT_FALSE(fs::exists(Pasta() / "Tervalo.exe"));

    // Running the same restore again first undoes the interrupted one, then restores and exits 0.
    const auto status = Executar("restaurar --mode sistema" + pasta);
    EXPECT_EQ(status.Codigo, 0);
    EXPECT_EQ(status.Erros, LinhaDaRecuperacao());
    EXPECT_EQ(fs::file_size(Pasta() / "Tervalo.exe"), kTamanho);
    const TLista depois = Listar(Pasta());
    // Three entries: Tervalo.exe at full size, the big backup it was copied from, and a backup
    // holding "atual".
    ASSERT_EQ(depois.size(), 3u);
    EXPECT_EQ(Ler(Pasta() / depois[2]), "atual") << depois[2];
}

// A scheduler runs the same install every night: it installs only what is newer than the
// executable in the folder, goes back a version only when told, reinstalls only when told.
TEST_F(CliTransferencias, InstallComparaComAVersaoInstalada) {
    // ExecutavelComVersao builds an executable carrying the given version. The program reads that
    // version from Tervalo.exe before deciding.
    const std::string v21 = ExecutavelComVersao("2.1.0.0");
    FServico.DefinirReleases({
        ReleaseJson("v2.1", "", {Publicar("Tervalo-2.1.zip", Zip({{"Tervalo.exe", v21}}))}),
        ReleaseJson("v2.0.0", "",
                    {Publicar("Tervalo-2.0.0.zip",
                              Zip({{"Tervalo.exe", ExecutavelComVersao("2.0.0.0")}}))}),
    });
    const std::string pasta = " --folder '" + Pasta().string() + "'";
    const std::string maisNova =
        "A versão instalada (2.1.0.0) é mais nova que a escolhida "
        "(2.0.0). Use --permitir-anterior para instalá-la.\n";
    // The cases, in order. The same version installed does nothing, with or without --tag, unless
    // --reinstalar is given. An older or unreadable version installs the first release. An older
    // --tag is refused with code 1, even with --reinstalar, unless --permitir-anterior is given.
    // An installed version newer than the first release ends with code 0 and no install.
    const struct {
        std::string Instalado;  // Tervalo.exe before the command
        std::string Argumentos;
        int Codigo;
        std::string Saida;   // stdout, or stderr when it fails
        std::string Pedido;  // the package fetched; empty: none
    } casos[] = {
        {v21, "", 0, "Tervalo 2.1.0.0 já está instalado.\n", ""},
        {v21, " --tag v2.1", 0, "Tervalo 2.1.0.0 já está instalado.\n", ""},
        {v21, " --reinstalar", 0, "Arquivo baixados com sucesso\n", "/Tervalo-2.1.zip"},
        {ExecutavelComVersao("2.0.3.0"), "", 0, "Arquivo baixados com sucesso\n",
         "/Tervalo-2.1.zip"},
        {"sem recurso de versão", "", 0, "Arquivo baixados com sucesso\n", "/Tervalo-2.1.zip"},
        {v21, " --tag v2.0.0", 1, maisNova, ""},
        {v21, " --tag v2.0.0 --reinstalar", 1, maisNova, ""},
        {v21, " --tag v2.0.0 --permitir-anterior", 0, "Arquivo baixados com sucesso\n",
         "/Tervalo-2.0.0.zip"},
        {ExecutavelComVersao("2.2"), "", 0,
         "A versão instalada (2.2.0.0) é mais nova que a escolhida (2.1). Nada foi instalado.\n",
         ""},
    };
    for (const auto& caso : casos) {
        // Each case starts from a folder holding only Tervalo.exe, with the case's Instalado as
        // its content.
        fs::remove_all(Pasta());
        fs::create_directories(Pasta());
        Escrever(Pasta() / "Tervalo.exe", caso.Instalado);
        // The service is shared by the cases, so request counts are taken before each run and
        // compared as differences.
        const int antes21 = FServico.ContarPedidos("/Tervalo-2.1.zip");
        const int antes20 = FServico.ContarPedidos("/Tervalo-2.0.0.zip");

        const auto execucao = Executar("install --mode sistema" + caso.Argumentos + pasta);

        EXPECT_EQ(execucao.Codigo, caso.Codigo) << caso.Argumentos << execucao.Erros;
        // The expected message is checked on stdout when the run succeeds and on stderr when it
        // fails.
        EXPECT_EQ(caso.Codigo == 0 ? execucao.Saida : execucao.Erros, caso.Saida)
            << caso.Argumentos;
        EXPECT_EQ(FServico.ContarPedidos("/Tervalo-2.1.zip") - antes21,
                  caso.Pedido == "/Tervalo-2.1.zip" ? 1 : 0)
            << caso.Argumentos;
        EXPECT_EQ(FServico.ContarPedidos("/Tervalo-2.0.0.zip") - antes20,
                  caso.Pedido == "/Tervalo-2.0.0.zip" ? 1 : 0)
            << caso.Argumentos;
        // Installed: the old executable has become a backup beside the new one.
        EXPECT_EQ(Listar(Pasta()).size(), caso.Pedido.empty() ? 1u : 2u) << caso.Argumentos;
    }
}

TEST_F(CliTransferencias, InstallJsonDizSeMudouEAsVersoes) {
    Escrever(Pasta() / "Tervalo.exe", ExecutavelComVersao("2.0.3.0"));
    FServico.DefinirReleases({ReleaseJson(
        "v2.1", "",
        {Publicar("Tervalo-2.1.zip", Zip({{"Tervalo.exe", ExecutavelComVersao("2.1")}}))})});
    const std::string comando = "install --mode sistema --json --folder '" + Pasta().string() + "'";

    const auto primeira = Executar(comando);
    ASSERT_EQ(primeira.Codigo, 0) << primeira.Erros;
    EXPECT_NE(
        primeira.Saida.find(R"(,"previousVersion":"2.0.3.0","version":"2.1.0.0","changed":true})"),
        std::string::npos)
        << primeira.Saida;

    const auto segunda = Executar(comando);
    ASSERT_EQ(segunda.Codigo, 0) << segunda.Erros;
    EXPECT_EQ(segunda.Saida, R"({"mode":"sistema","tag":"v2.1","file":"Tervalo-2.1.zip",)"
                             R"("package":null,"folder":")" +
                                 Pasta().string() +
                                 R"(","backup":null,"previousVersion":"2.1.0.0",)"
                                 R"("version":"2.1.0.0","changed":false})"
                                 "\n");
    EXPECT_EQ(FServico.ContarPedidos("/Tervalo-2.1.zip"), 1);

    // The support log names the version replaced and the one installed, and why nothing was.
    const std::string registro = Ler(Registro());
    // The first run's log line names its backup and both versions. The second run's line has an
    // empty copia and repeats its message as resultado.
    EXPECT_TRUE(std::regex_search(
        registro,
        std::regex(R"(copia="[^"]*Tervalo_\d{8}_\d{6}\.exe" versao_substituida="2\.0\.3\.0" )"
                   R"(versao_instalada="2\.1\.0\.0" resultado="ok"\n)")))
        << registro;
    EXPECT_NE(registro.find(R"(copia="" versao_substituida="2.1.0.0" versao_instalada="2.1.0.0" )"
                            R"(resultado="Tervalo 2.1.0.0 já está instalado.")"),
              std::string::npos)
        << registro;
}

// The fleet's inventory: each executable's version, each backup's, and per mode whether a
// newer release is out.
TEST_F(CliTransferencias, StatusMostraVersoesEAtualizacoes) {
    Escrever(Pasta() / "Tervalo.exe", ExecutavelComVersao("2.0.3.0"));
    Escrever(Pasta() / "Tervalo_20261210_080000.exe", ExecutavelComVersao("2.0.2"));
    Escrever(Pasta() / "Server.exe", ExecutavelComVersao("3.1"));
    FServico.DefinirReleases({
        ReleaseJson("comandas.3.1", "", {}),
        ReleaseJson("drivers.3.1", "", {}),
        ReleaseJson("v2.1", "", {}),
    });

    const auto status = Executar("status --json --folder '" + Pasta().string() + "'");

    ASSERT_EQ(status.Codigo, 0) << status.Erros;
    // Every executable here comes from ExecutavelComVersao with the same size, so the size of one
    // built for "1" stands for all of them.
    const std::string tamanho = std::to_string(ExecutavelComVersao("1").size());
    EXPECT_EQ(status.Saida,
              R"({"folder":")" + Pasta().string() +
                  R"(","executables":[{"name":"Tervalo.exe","present":true,"size":)" + tamanho +
                  R"(,"version":"2.0.3.0"},{"name":"Server.exe","present":true,"size":)" + tamanho +
                  R"(,"version":"3.1.0.0"}],"backups":[{"name":"Tervalo_20261210_080000.exe",)"
                  R"("of":"Tervalo.exe","date":"2026-12-10 08:00:00","size":)" +
                  tamanho +
                  R"(,"version":"2.0.2.0"}],"latest":{"sistema":"v2.1","instaladores":null,)"
                  R"("drivers":"drivers.3.1","addons":null,"comandas":"comandas.3.1"},)"
                  R"("update":{"sistema":true,"instaladores":null,"drivers":null,"addons":null,)"
                  R"("comandas":false},"listingError":null})"
                  "\n");

    // KORVANE_PASTA stands for --folder.
    EXPECT_EQ(Executar("status --json").Saida, status.Saida);
    // Without --folder here either, KORVANE_PASTA picks the folder. The only backup is restored,
    // with its version in the message.
    const auto restaurar = Executar("restaurar --mode sistema");
    ASSERT_EQ(restaurar.Codigo, 0) << restaurar.Erros;
    EXPECT_TRUE(restaurar.Saida.starts_with(
        "Cópia restaurada: Tervalo_20261210_080000.exe (versão 2.0.2.0)\n"))
        << restaurar.Saida;
}

}  // namespace

namespace {

// A refused first page is why nothing was found, and the error says so.
TEST_F(CliTransferencias, ComJsonOErroEACausaDaLista) {
    // Each case gets its own service with page 1 refused. The run is built with ExecutarComando
    // directly, because Executar's --api-url would name the fixture's service.
    const struct {
        std::string Argumentos;
        int Status;
        std::string Erro;
    } casos[] = {
        {"install --mode sistema", 500, "GitHub retornou 500: Internal Server Error na página 1"},
        {"download --mode drivers --all", 404, "GitHub retornou 404: Not Found na página 1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Argumentos);
        TServicoReleases servico;
        servico.DefinirStatusDaPagina(1, caso.Status);
        const auto execucao = ExecutarComando(Ambiente() + KORVANE_CLI + " " + caso.Argumentos +
                                                  " --json --folder '" + Pasta().string() +
                                                  "' --api-url " + servico.ApiUrl(),
                                              FRaiz.Caminho() / "stderr.txt");
        EXPECT_EQ(execucao.Codigo, 1);
        // The page error closes the JSON object as its error field.
        EXPECT_NE(execucao.Saida.find(",\"error\":\"" + caso.Erro + "\"}\n"), std::string::npos)
            << execucao.Saida;
    }
}

// A file already in the folder as published is not fetched again; one whose digest differs,
// or that has none to tell, is.
TEST_F(CliTransferencias, DownloadPulaOQueJaEstaAtualizado) {
    // igual's digest matches the file already in the folder. mudou's matches the published bytes,
    // not the folder's "velho". sem-digest.zip has no digest, so its equal bytes cannot be
    // checked.
    TArquivoJson igual = Publicar("igual.zip", "mesmo conteúdo");
    igual.Digest = DigestDe("mesmo conteúdo");
    TArquivoJson mudou = Publicar("mudou.zip", "novo");
    mudou.Digest = DigestDe("novo");
    const TArquivoJson semDigest = Publicar("sem-digest.zip", "igual");
    FServico.DefinirReleases({ReleaseJson("drivers.3.1", "", {igual, mudou, semDigest})});
    Escrever(Pasta() / "igual.zip", "mesmo conteúdo");
    Escrever(Pasta() / "mudou.zip", "velho");
    Escrever(Pasta() / "sem-digest.zip", "igual");

    const auto execucao =
        Executar("download --mode DRIVERS --all --json --folder '" + Pasta().string() + "'");

    ASSERT_EQ(execucao.Codigo, 0) << execucao.Erros;
    // A skipped file still gets its progress line, followed by a line saying it is up to date.
    EXPECT_EQ(execucao.Erros,
              "Baixando igual.zip (1/3)\nigual.zip já está atualizado\n"
              "Baixando mudou.zip (2/3)\nBaixando sem-digest.zip (3/3)\n");
    EXPECT_EQ(FServico.ContarPedidos("/igual.zip"), 0);
    EXPECT_EQ(FServico.ContarPedidos("/mudou.zip"), 1);
    EXPECT_EQ(FServico.ContarPedidos("/sem-digest.zip"), 1);
    EXPECT_EQ(Ler(Pasta() / "mudou.zip"), "novo");
    EXPECT_NE(execucao.Saida.find((Pasta() / "igual.zip").string()), std::string::npos)
        << "still in files[]: it is in the folder";
}

// On a terminal the bar shows bytes and speed and its last drawing is the whole file.
TEST_F(CliTransferencias, ProgressoNoTerminalTerminaEm100) {
    // 300 * 1024 bytes, which the bar shows as "300,0 KB".
    FServico.DefinirReleases(
        {ReleaseJson("drivers.3.1", "", {Publicar("grande.zip", std::string(300 * 1024, 'x'))})});
    // script gives the command a terminal and copies what it draws to stdout.
    const auto execucao = ExecutarComando(
        "script -qefc \"env " + Ambiente() + KORVANE_CLI + " download --mode drivers --all " +
            "--folder '" + Pasta().string() + "' --api-url " + FServico.ApiUrl() + "\" /dev/null",
        FRaiz.Caminho() / "stderr.txt");
    // script mixes the terminal's output into stdout, so on failure stdout, not stderr, tells what
    // happened.
    ASSERT_EQ(execucao.Codigo, 0) << execucao.Saida;
    const std::string cheia = "[" + std::string(30, '#') + "] 100 %  300,0 KB de 300,0 KB";
    // Through the terminal, line ends come out as \r\n, and fim is the end of the line holding the
    // full bar.
    const auto fim = execucao.Saida.find("\r\n", execucao.Saida.find(cheia));
    ASSERT_NE(execucao.Saida.find(cheia), std::string::npos) << execucao.Saida;
    // Nothing else drawn between the full bar and the end of its line.
    EXPECT_EQ(execucao.Saida.rfind('\r', fim - 1), execucao.Saida.find(cheia) - 1);
    // No 99 % is drawn after the full bar.
    EXPECT_EQ(execucao.Saida.find("99 %  ", execucao.Saida.find(cheia)), std::string::npos);
}

// Restores one after another (within a second, mostly) each keep the executable they replace
// under a name of its own.
TEST_F(CliTransferencias, RestaurarSeguidosNaoColidemNoNomeDaCopia) {
    Escrever(Pasta() / "Tervalo.exe", "atual");
    Escrever(Pasta() / "Tervalo_20261215_080000.exe", "recente");
    // The same restore chained three times with &&, so a failure stops the rest and shows in the
    // exit code.
    const std::string restaurar =
        Ambiente() + KORVANE_CLI + " restaurar --mode sistema --folder '" + Pasta().string() + "'";
    const auto execucao = ExecutarComando(
        "(" + restaurar + " && " + restaurar + " && " + restaurar + ")", FRaiz.Caminho() / "e.txt");
    ASSERT_EQ(execucao.Codigo, 0) << execucao.Erros;
    const TLista conteudo = Listar(Pasta());
    // Five entries: Tervalo.exe, the first backup, and one new backup per run.
    ASSERT_EQ(conteudo.size(), 5u) << ::testing::PrintToString(conteudo);
    // The first backup is copied by the first run and left as it was.
    EXPECT_EQ(Ler(Pasta() / "Tervalo_20261215_080000.exe"), "recente");
    // Each run put back the newest backup, the one the run before made.
    EXPECT_EQ(Ler(Pasta() / conteudo[2]), "atual");
    EXPECT_EQ(Ler(Pasta() / conteudo[3]), "recente");
    EXPECT_EQ(Ler(Pasta() / conteudo[4]), "atual");
    // Run 1 restores "recente" and saves "atual". Run 2 restores that "atual" and saves "recente".
    // Run 3 restores that "recente" and saves "atual", ending with "recente" in place.
    EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "recente");
}

}  // namespace
