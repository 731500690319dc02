/*
 * Runs the built korvane-cli program through the shell against a local fake release service and
 * checks its exit code, stdout and stderr. The Cli fixture holds one TServicoReleases and one
 * scratch folder. A test first sets releases, page statuses, headers or published files on the
 * service, then calls Executar, which builds the command line, sends the support log to the
 * scratch folder and returns what the run printed. The cases cover list as JSON and as a table,
 * paging failures and their exit codes, the token over plain http, argument parsing and help text,
 * get to stdout or to a file, and control characters sent by the server.
 */
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/ExecucaoDeComando.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// gtest builds a new Cli object for each TEST_F, so every test gets its own service and its own
// scratch folder.
class Cli : public ::testing::Test {
protected:
    // ambiente: "NOME=valor" assignments for the shell to put before the program.
    TExecucao Executar(const std::string& argumentos, const std::string& ambiente = "") {
        // The support log goes to the scratch folder, never the user's own.
        return ExecutarComando("XDG_STATE_HOME='" + FPasta.Caminho().string() + "' " + ambiente +
                                   " " + std::string(KORVANE_CLI) + " " + argumentos,
                               FPasta.Caminho() / "stderr.txt");
    }

    // Local HTTP service; tests hand its ApiUrl to the program with --api-url.
    TServicoReleases FServico;
    // Also holds the stderr.txt that Executar writes, which is why a test listing this folder
    // counts that file too.
    TPastaTemporaria FPasta;
};

// The expected JSON lists v1.4.0 before drivers.1.0 although the service sends drivers.1.0 first.
// It leaves the manager.2.0.0.0 release out of releases and reports that release's Linux asset URL
// as update.
TEST_F(Cli, ListaEmJsonNaOrdemDoCatalogo) {
    // A release's second argument is its body, and std::nullopt comes out as an empty body. An
    // asset's fields are name, URL, size and digest, with {} meaning no digest.
    FServico.DefinirReleases({
        ReleaseJson("drivers.1.0", "Drivers \"novos\"",
                    {{"driver-bematech-mp-4200.zip", "http://h/d.zip", 1234, "sha256:ab"}}),
        ReleaseJson("manager.2.0.0.0", std::nullopt,
                    {{"Korvane.exe", "http://h/K.exe", 5, {}},
                     {"korvane-linux-x86_64", "http://h/korvane", 6, {}}}),
        ReleaseJson("v1.4.0", std::nullopt),
    });
    const auto execucao = Executar(
        "list --json --target=linux --current-version 1.0.0.0 --api-url=" + FServico.ApiUrl());
    EXPECT_EQ(execucao.Codigo, 0) << execucao.Erros;
    // One line of JSON ended by a newline. The body's escaped quotes pass through as \", and an
    // asset with a digest still shows "signed":false.
    EXPECT_EQ(
        execucao.Saida,
        R"({"releases":[{"tag":"v1.4.0","mode":"sistema","version":"1.4.0","body":"","assets":[]},)"
        R"({"tag":"drivers.1.0","mode":"drivers","version":"1.0","body":"Drivers \"novos\"",)"
        R"("assets":[{"name":"driver-bematech-mp-4200.zip","url":"http://h/d.zip","size":1234,"digest":"sha256:ab","signed":false}]}],)"
        R"("update":"http://h/korvane","pageError":null})"
        "\n");
}

// A refused first page sends the same message to stderr and to pageError, with an empty release
// list and exit code 1.
TEST_F(Cli, ErroDePaginaVaiParaStderrESaiComUm) {
    FServico.DefinirStatusDaPagina(1, 403);
    const auto execucao = Executar("list --json --api-url " + FServico.ApiUrl());
    EXPECT_EQ(execucao.Codigo, 1);
    EXPECT_EQ(execucao.Erros, "GitHub retornou 403: Forbidden na página 1\n");
    EXPECT_EQ(
        execucao.Saida,
        R"({"releases":[],"update":null,"pageError":"GitHub retornou 403: Forbidden na página 1"})"
        "\n");
}

// A connection dropped on page 3 keeps pages 1 and 2, as a refused page 3 would.
TEST_F(Cli, PaginaCortadaGuardaAsAnteriores) {
    // Tags run from v1.250 down to v1.1, in the order the service returns them.
    std::vector<std::string> releases;
    for (int i = 250; i >= 1; --i) {
        releases.push_back(ReleaseJson("v1." + std::to_string(i), std::nullopt));
    }
    FServico.DefinirReleases(std::move(releases));
    // With links on, the service pages the list, and CortarPagina(3) drops the connection while
    // page 3 is sent.
    FServico.EnviarLinks(true);
    FServico.CortarPagina(3);
    const auto execucao = Executar("list --json --api-url " + FServico.ApiUrl());
    // The exit code is 1 even though two whole pages were printed, because a partial list does not
    // count as success.
    EXPECT_EQ(execucao.Codigo, 1) << execucao.Erros;
    EXPECT_TRUE(
        execucao.Erros.starts_with("A página 3 da lista de versões não pôde ser obtida; a lista "
                                   "mostra as páginas anteriores. A conexão caiu"))
        << execucao.Erros;
    // v1.250 down to v1.51 are kept and v1.50 is not. That is 200 releases on pages 1 and 2, so
    // the service sends 100 releases a page.
    EXPECT_TRUE(execucao.Saida.starts_with(R"({"releases":[{"tag":"v1.250",)")) << execucao.Saida;
    EXPECT_NE(execucao.Saida.find(R"({"tag":"v1.51",)"), std::string::npos);
    EXPECT_EQ(execucao.Saida.find(R"({"tag":"v1.50",)"), std::string::npos);
}

// x-ratelimit-remaining 0 on a 403 adds a second line, after the page error, saying when the
// hourly limit is lifted.
TEST_F(Cli, LimiteDeConsultasDizQuandoLiberaESaiComUm) {
    FServico.DefinirStatusDaPagina(1, 403);
    FServico.DefinirCabecalhoDaPagina(1, "x-ratelimit-remaining", "0");
    FServico.DefinirCabecalhoDaPagina(1, "x-ratelimit-reset", "1797428530");  // 13:42:10 UTC
    // TZ=UTC fixes the zone, so the hour the program prints does not depend on the machine running
    // the test.
    const auto execucao = Executar("list --api-url " + FServico.ApiUrl(), "TZ=UTC");
    EXPECT_EQ(execucao.Codigo, 1);
    // After 2026-12-16 the reset's date follows the hour.
    EXPECT_TRUE(execucao.Erros.starts_with(
        "GitHub retornou 403: Forbidden na página 1\n"
        "O limite de consultas por hora do GitHub foi atingido; ele é liberado às 13:42"))
        << execucao.Erros;
    // Start and end are checked separately, so whatever sits between the hour and this closing
    // text is left free.
    EXPECT_TRUE(execucao.Erros.ends_with(" (hora deste computador).\n")) << execucao.Erros;
}

// Over http the token is withheld and said to be (which variable wins, and that https carries
// it, is TConfiguracao.TokenDoAmbienteSoComHttps).
TEST_F(Cli, TokenNuncaVaiSemHttpsNemAparece) {
    // A 401 on page 1 ends every case in the same page error; only the notice printed before it
    // differs.
    FServico.DefinirStatusDaPagina(1, 401);
    const std::string pagina = "GitHub retornou 401: Unauthorized na página 1\n";
    // In the first case, two tokens set over http produce the withholding notice. In the second,
    // all three variables are set but empty, so there is nothing to withhold and no notice
    // appears.
    const struct {
        std::string Ambiente;
        std::string Erros;
    } casos[] = {
        {"KORVANE_GITHUB_TOKEN=k-segredo GH_TOKEN=gh-segredo",
         "O token do GitHub não foi enviado: o endereço da API não usa https.\n" + pagina},
        {"GH_TOKEN= GITHUB_TOKEN=", pagina},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Ambiente);
        // env -u clears any of the three token variables the test process itself may carry, so
        // only the case's own values reach the program.
        const auto execucao =
            Executar("list --json --api-url " + FServico.ApiUrl(),
                     "env -u KORVANE_GITHUB_TOKEN -u GH_TOKEN -u GITHUB_TOKEN " + caso.Ambiente);
        // Checked on the service's last request, whether the token was set or empty.
        EXPECT_FALSE(FServico.UltimoPedido().Cabecalho("Authorization"));
        EXPECT_EQ(execucao.Erros, caso.Erros);
        // Neither stream may echo a token value; both values contain "segredo".
        EXPECT_EQ((execucao.Saida + execucao.Erros).find("segredo"), std::string::npos);
    }
}

// Whatever stopped the list, --json prints one object with what was read, and only a whole
// list exits 0: a script tells a wrong repository (404) from an empty one.
TEST_F(Cli, SoUmaListaInteiraSaiComZeroEJsonEUmObjetoSempre) {
    // 150 releases at 100 a page span two pages, so a failure on page 2 still leaves page 1,
    // v1.150 included, in the output.
    std::vector<std::string> releases;
    for (int i = 150; i >= 1; --i) {
        releases.push_back(ReleaseJson("v1." + std::to_string(i), std::nullopt));
    }
    // In the last case, port 1 on the loopback address is expected to refuse the connection. No
    // page is read at all, and the failure shows under error while pageError stays null.
    const struct {
        std::string Nome;
        std::function<void(TServicoReleases&)> Preparar;
        std::string ApiUrl;  // empty: the service's
        int Codigo;
        std::string Chave;  // what the object says of it
        bool LeuAPrimeira;
    } casos[] = {
        {"inteira", [](TServicoReleases&) {}, "", 0, R"("pageError":null})", true},
        {"404 na 1", [](TServicoReleases& s) { s.DefinirStatusDaPagina(1, 404); }, "", 1,
         R"("pageError":"GitHub retornou 404: Not Found na página 1"})", false},
        {"500 na 2", [](TServicoReleases& s) { s.DefinirStatusDaPagina(2, 500); }, "", 1,
         R"("pageError":"GitHub retornou 500: Internal Server Error na página 2"})", true},
        {"cortada na 2", [](TServicoReleases& s) { s.CortarPagina(2); }, "", 1,
         R"("pageError":"A página 2 da lista de versões não pôde ser obtida)", true},
        {"fora do ar", [](TServicoReleases&) {}, "http://127.0.0.1:1", 1,
         R"("pageError":null,"error":"Erro ao buscar versões: )", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // A new service per case, so the status or cut set by one case's Preparar does not carry
        // over to the next.
        TServicoReleases servico;
        servico.DefinirReleases(releases);
        servico.EnviarLinks(true);
        caso.Preparar(servico);
        const auto execucao = Executar("list --json --api-url " +
                                       (caso.ApiUrl.empty() ? servico.ApiUrl() : caso.ApiUrl));
        EXPECT_EQ(execucao.Codigo, caso.Codigo) << execucao.Erros;
        EXPECT_TRUE(execucao.Saida.starts_with(R"({"releases":[)")) << execucao.Saida;
        EXPECT_TRUE(execucao.Saida.ends_with("}\n")) << execucao.Saida;
        // Exactly one newline: the JSON object stays on a single line whatever stopped the list.
        EXPECT_EQ(std::count(execucao.Saida.begin(), execucao.Saida.end(), '\n'), 1);
        EXPECT_NE(execucao.Saida.find(caso.Chave), std::string::npos) << execucao.Saida;
        // v1.150 is the first release of page 1, so its presence tells whether page 1 was read.
        EXPECT_EQ(execucao.Saida.find(R"({"tag":"v1.150")") != std::string::npos,
                  caso.LeuAPrimeira);
        // Text mode exits alike.
        EXPECT_EQ(
            Executar("list --api-url " + (caso.ApiUrl.empty() ? servico.ApiUrl() : caso.ApiUrl))
                .Codigo,
            caso.Codigo);
    }
}

// A release with no assets field makes the whole fetch fail: stdout stays empty, the code is 1,
// and stderr carries the parser's message after the prefix.
TEST_F(Cli, FalhaSaiComUmESemSaida) {
    FServico.DefinirReleases({R"({"tag_name":"v1"})"});
    const auto execucao = Executar("list --api-url " + FServico.ApiUrl());
    EXPECT_EQ(execucao.Codigo, 1);
    EXPECT_EQ(execucao.Saida, "");
    EXPECT_EQ(execucao.Erros, "Erro ao buscar versões: Value 'assets' not found\n");
}

// Exit code 2 marks a usage error. The cases are: no command, an unknown target, an option with no
// value, get with one argument instead of two, and an unknown command.
TEST_F(Cli, ArgumentosInvalidosSaemComDois) {
    for (const std::string argumentos :
         {"", "list --target mac", "list --api-url", "get so-um", "frobnicate"}) {
        SCOPED_TRACE(argumentos);
        EXPECT_EQ(Executar(argumentos).Codigo, 2);
    }
}

// Saida and Erros hold only the start of each expected stream, so a long help or usage text is
// matched just at its beginning.
TEST_F(Cli, AjudaVersaoEErrosComoOutrasFerramentas) {
    const struct {
        std::string Argumentos;
        int Codigo;
        std::string Saida;  // its start
        std::string Erros;  // its start
    } casos[] = {
        {"--help", 0, "uso: korvane-cli list", ""},
        {"help", 0, "uso: korvane-cli list", ""},
        {"help install", 0, "uso: korvane-cli install --mode sistema|comandas", ""},
        {"instal --mode sistema", 2, "",
         "korvane-cli: comando desconhecido: instal; você quis dizer `install`?\nuso: "},
        {"restaura", 2, "",
         "korvane-cli: comando desconhecido: restaura; você quis dizer "
         "`restaurar`?\n"},
        {"help lsit", 2, "", "korvane-cli: comando desconhecido: lsit; você quis dizer `list`?\n"},
        {"list --repo Loja", 2, "",
         "korvane-cli: repositório inválido em --repo: Loja (DONO/NOME)\nuso: korvane-cli list"},
        {"install --mode sistema --folder x --repo ../x", 2, "",
         "korvane-cli: repositório inválido em --repo: ../x (DONO/NOME)\n"},
        {"list --limit 0", 2, "", "korvane-cli: limite inválido em --limit: 0"},
        {"list --mode nada", 2, "", "korvane-cli: modo inválido: nada (sistema|instaladores|"},
        {"download --mode drivers --all --match a --folder x", 2, "",
         "korvane-cli: --all e --match não vão juntos"},
        {"download --mode drivers --folder x", 2, "", "korvane-cli: falta --match (ou --all)\n"},
        {"-h", 0, "uso: korvane-cli list", ""},
        {"install --help", 0, "uso: korvane-cli install --mode sistema|comandas", ""},
        {"status -h", 0, "uso: korvane-cli status [--folder PASTA]", ""},
        {"--version", 0, "korvane-cli ", ""},
        {"install --mdoe sistema --folder x", 2, "",
         "korvane-cli: opção desconhecida: --mdoe\nuso: korvane-cli install "},
        {"download --mode sistema --match x --folder x", 2, "",
         "korvane-cli: modo inválido: sistema (instaladores|drivers|addons)\n"},
        {"install --mode sistema --folder ''", 2, "", "korvane-cli: pasta vazia em --folder\n"},
        {"status --folder ''", 2, "", "korvane-cli: pasta vazia em --folder\n"},
        {"list --api-url", 2, "", "korvane-cli: falta o valor de --api-url\n"},
        {"frobnicate", 2, "", "korvane-cli: comando desconhecido: frobnicate\nuso: "},
        // Help only where an option goes; an option's value is a value.
        {"install --folder -h", 2, "", "korvane-cli: falta --mode\n"},
        {"install --mode sistema --tag --help --mdoe", 2, "",
         "korvane-cli: opção desconhecida: --mdoe\n"},
        {"download --mode drivers --match -h --mdoe", 2, "",
         "korvane-cli: opção desconhecida: --mdoe\n"},
        {"status --folder=-h --mdoe", 2, "", "korvane-cli: opção desconhecida: --mdoe\n"},
        {"download --match a -h --help", 0, "uso: korvane-cli download", ""},
        {"install --mode nada --folder x -h", 0, "uso: korvane-cli install", ""},
        // Once each, but --match.
        {"install --mode sistema --folder a --folder b", 2, "",
         "korvane-cli: opção repetida: --folder\nuso: korvane-cli install "},
        {"install --mode sistema --mode=comandas --folder a", 2, "",
         "korvane-cli: opção repetida: --mode\n"},
        {"download --mode drivers --match a --tag x --match b --tag=y", 2, "",
         "korvane-cli: opção repetida: --tag\n"},
        {"list --json --api-url x --json", 2, "", "korvane-cli: opção repetida: --json\n"},
        {"install --mdoe a --mdoe b", 2, "", "korvane-cli: opção desconhecida: --mdoe\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Argumentos);
        const auto execucao = Executar(caso.Argumentos);
        EXPECT_EQ(execucao.Codigo, caso.Codigo);
        EXPECT_TRUE(execucao.Saida.starts_with(caso.Saida)) << execucao.Saida;
        // When a stream is expected empty it must be empty in the run too, so an error never
        // spills onto stdout and help never onto stderr.
        EXPECT_EQ(caso.Saida.empty(), execucao.Saida.empty()) << execucao.Saida;
        EXPECT_TRUE(execucao.Erros.starts_with(caso.Erros)) << execucao.Erros;
        EXPECT_EQ(caso.Erros.empty(), execucao.Erros.empty()) << execucao.Erros;
    }
}

// With KORVANE_REPO set, the request path names that repository, and exactly one request is
// expected in all.
TEST_F(Cli, OutroRepositorioPeloAmbiente) {
    Executar("list --api-url " + FServico.ApiUrl(), "KORVANE_REPO=Loja/releases-teste");
    EXPECT_EQ(FServico.ContarPedidos("/repos/Loja/releases-teste/releases"), 1);
    EXPECT_EQ(FServico.Pedidos().size(), 1u);
    // --repo wins over the environment, as --api-url does.
    Executar("list --repo Outra/lista --api-url " + FServico.ApiUrl(),
             "KORVANE_REPO=Loja/releases-teste");
    // Counted on the other repository's path, as a second request after the first run's.
    EXPECT_EQ(FServico.ContarPedidos("/repos/Outra/lista/releases"), 1);
}

// Each command's help says what it and each of its options do, the environment, the exit
// codes and two examples; `help COMMAND` and `COMMAND --help` are the same text.
TEST_F(Cli, AjudaExplicaCadaComando) {
    // Each command comes with the options its help must show. Each option is found at the start of
    // an indented line and followed by a space.
    const struct {
        std::string Comando;
        std::vector<std::string> Opcoes;
    } casos[] = {
        {"list",
         {"--mode MODO", "--limit N", "--repo DONO/NOME", "--current-version X.Y.Z.W",
          "--target windows|linux", "--json"}},
        {"get", {"URL", "ARQUIVO|-"}},
        {"install", {"--mode MODO", "--tag TAG", "--folder PASTA", "--api-url URL", "--json"}},
        {"download", {"--match CHAVE...", "--all", "--folder PASTA", "--repo DONO/NOME"}},
        {"status", {"--folder PASTA", "--api-url URL"}},
        {"restaurar", {"--backup NOME", "--mode MODO"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Comando);
        const auto ajuda = Executar("help " + caso.Comando);
        EXPECT_EQ(ajuda.Codigo, 0);
        // The text of `help COMMAND` and of `COMMAND --help` must match byte for byte.
        EXPECT_EQ(Executar(caso.Comando + " --help").Saida, ajuda.Saida);
        for (const std::string& opcao : caso.Opcoes) {
            EXPECT_NE(ajuda.Saida.find("\n  " + opcao + " "), std::string::npos) << opcao;
        }
        for (const std::string& parte :
             std::vector<std::string>{"\nOPÇÕES\n", "\nAMBIENTE\n  KORVANE_API_URL ",
                                      "KORVANE_REPO ", "\nCÓDIGOS DE SAÍDA\n  0 ", "\n  2 ",
                                      "\nEXEMPLOS\n  $ korvane-cli " + caso.Comando}) {
            // Each section heading must appear, and the examples must start with the command
            // itself.
            EXPECT_NE(ajuda.Saida.find(parte), std::string::npos) << parte << ajuda.Saida;
        }
        // Two '$' signs, one per example line, so no other '$' may appear anywhere in the help.
        EXPECT_EQ(std::count(ajuda.Saida.begin(), ajuda.Saida.end(), '$'), 2) << ajuda.Saida;
    }
    EXPECT_NE(
        Executar("help download").Saida.find("uma chave igual ao nome de uma caixa da janela"),
        std::string::npos);
}

// --mode in the window's capitals, --limit counting the releases of that mode.
TEST_F(Cli, ListaDeUmModoAteOLimite) {
    // Three drivers releases, with v2.0 of another mode listed among them.
    FServico.DefinirReleases({
        ReleaseJson("drivers.3.0", "", {}),
        ReleaseJson("v2.0", "", {}),
        ReleaseJson("drivers.2.0", "", {}),
        ReleaseJson("drivers.1.0", "", {}),
    });
    const auto execucao =
        Executar("list --json --mode DRIVERS --limit 2 --api-url " + FServico.ApiUrl());
    EXPECT_EQ(execucao.Codigo, 0) << execucao.Erros;
    // --limit 2 keeps the first two drivers releases and drops drivers.1.0. v2.0 takes no slot,
    // since the limit counts only releases of the chosen mode.
    EXPECT_NE(execucao.Saida.find(R"("tag":"drivers.3.0")"), std::string::npos) << execucao.Saida;
    EXPECT_NE(execucao.Saida.find(R"("tag":"drivers.2.0")"), std::string::npos);
    EXPECT_EQ(execucao.Saida.find(R"("tag":"drivers.1.0")"), std::string::npos);
    EXPECT_EQ(execucao.Saida.find(R"("tag":"v2.0")"), std::string::npos);
}

TEST_F(Cli, GetComTracoEscreveNaSaida) {
    // The 14 covers the 13 written characters plus the literal's terminating NUL. The bytes
    // therefore hold an inner NUL, a CR, an LF and a trailing NUL, all of which must reach stdout
    // unchanged.
    FServico.PublicarArquivo("/ok.bin", std::string("bytes\0\r\n crus", 14));
    FServico.PublicarArquivo("/falta.bin", "página de erro", {.Status = 404});
    const auto ok = Executar("get " + FServico.Url("/ok.bin") + " -");
    EXPECT_EQ(ok.Codigo, 0) << ok.Erros;
    EXPECT_EQ(ok.Saida, std::string("bytes\0\r\n crus", 14));
    const auto falta = Executar("get " + FServico.Url("/falta.bin") + " -");
    EXPECT_EQ(falta.Codigo, 1);
    EXPECT_EQ(falta.Saida, "");
    // On a 404 only "HTTP 404" reaches stderr; the error page's body is printed nowhere.
    EXPECT_EQ(falta.Erros, "HTTP 404\n");
}

TEST_F(Cli, TabelaParaOTecnico) {
    FServico.DefinirReleases({ReleaseJson("add-ons.3.1", "x",
                                          {{"Bibliox.zip", "http://h/b", 77, {}},
                                           {"Fiadex.exe", "http://h/f", 1536, {}},
                                           {"Tervalo.zip", "http://h/t", 28730982, {}}})});
    const auto execucao = Executar("list --api-url " + FServico.ApiUrl());
    EXPECT_EQ(execucao.Codigo, 0);
    // The add-ons.3.1 tag is listed under the mode name addons.
    EXPECT_NE(execucao.Saida.find("addons "), std::string::npos) << execucao.Saida;
    EXPECT_NE(execucao.Saida.find("add-ons.3.1"), std::string::npos);
    EXPECT_NE(execucao.Saida.find("Bibliox.zip"), std::string::npos);
    // Sizes use a decimal comma. 77 stays in bytes, 1536 / 1024 gives "1,5 KB", and 28730982 /
    // 1048576 ≈ 27.4 gives "27,4 MB".
    EXPECT_NE(execucao.Saida.find("77 bytes"), std::string::npos);
    EXPECT_NE(execucao.Saida.find("1,5 KB"), std::string::npos);
    EXPECT_NE(execucao.Saida.find("27,4 MB"), std::string::npos) << execucao.Saida;
}

// The old content must survive a failed get and be replaced after a successful one.
TEST_F(Cli, GetSubstituiOArquivoSoComUm200) {
    const auto destino = FPasta.Caminho() / "arquivo.bin";
    std::ofstream(destino) << "antigo";
    FServico.PublicarArquivo("/ok.bin", "novo conteúdo");
    FServico.PublicarArquivo("/falta.bin", "página de erro", {.Status = 404});

    const auto falha = Executar("get " + FServico.Url("/falta.bin") + " " + destino.string());
    EXPECT_EQ(falha.Codigo, 1);
    EXPECT_EQ(falha.Erros, "HTTP 404\n");
    EXPECT_EQ(Ler(destino), "antigo");

    const auto sucesso = Executar("get " + FServico.Url("/ok.bin") + " " + destino.string());
    EXPECT_EQ(sucesso.Codigo, 0) << sucesso.Erros;
    EXPECT_EQ(sucesso.Erros, "");
    EXPECT_EQ(Ler(destino), "novo conteúdo");
    // Two entries, stderr.txt and arquivo.bin, so neither get left any other file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FPasta.Caminho()), {}), 2)
        << "no temporary file left behind";
}

TEST_F(Cli, TabelaNaoDeixaAListaComandarOTerminal) {
    // The tag and the asset name carry ESC sequences, a BEL, and the two-byte UTF-8 form of
    // U+009B, a C1 control.
    FServico.DefinirReleases({ReleaseJson("v1.0\x1b]0;titulo\x07\x1b[2J", "x",
                                          {{"leia\x1b[31m.txt\xc2\x9b", "http://h/l", 3, {}}})});
    const auto execucao = Executar("list --api-url " + FServico.ApiUrl());
    EXPECT_EQ(execucao.Codigo, 0) << execucao.Erros;
    EXPECT_EQ(execucao.Saida.find('\x1b'), std::string::npos) << execucao.Saida;
    EXPECT_EQ(execucao.Saida.find('\x07'), std::string::npos);
    EXPECT_EQ(execucao.Saida.find("\xc2\x9b"), std::string::npos);
    EXPECT_NE(execucao.Saida.find(R"(v1.0\x1B]0;titulo\x07\x1B[2J)"), std::string::npos)
        << execucao.Saida;
    EXPECT_NE(execucao.Saida.find(R"(leia\x1B[31m.txt\u009B)"), std::string::npos);
}

// Twenty nines exceed what an unsigned 64-bit integer holds. Reading the timeout must not abort
// the run, and the list still succeeds.
TEST_F(Cli, TempoLimiteEnormeNaoDerrubaOCli) {
    FServico.DefinirReleases({ReleaseJson("v1.0", "x")});
    const auto execucao = Executar("list --json --api-url " + FServico.ApiUrl(),
                                   "KORVANE_HTTP_TIMEOUT_MS=99999999999999999999 ");
    EXPECT_EQ(execucao.Codigo, 0) << execucao.Erros;
    EXPECT_NE(execucao.Saida.find(R"("tag":"v1.0")"), std::string::npos);
}

}  // namespace
