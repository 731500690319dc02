/*
 * Drives ListarVersoesGitHub against a local TServicoReleases and checks what it reports through a
 * TListagemGravada: the lines in Relatos, how many times it ended, the catalogue it hands over,
 * and whether the rate limit was hit. Each test first shapes the service with releases, page
 * statuses, bodies, headers, delays, cut or held pages and Link headers, then counts the page
 * requests the service saw. The cases pin down several rules: paging by 100 up to ten pages, pages
 * asked together once Link headers name the last one, which failures keep the earlier pages and
 * which fail the whole listing, and the order of the reported lines.
 */
#include "catalog/ListarVersoesGitHub.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TListagemGravada.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Fixture with one service per test; the helpers that list, publish releases or count requests all
// use FServico, so settings and counts carry over between calls within one test.
class Listagem : public ::testing::Test {
protected:
    TListagemGravada Listar(const std::string& versaoAtual = "1.0.6.1",
                            std::chrono::seconds tempo = std::chrono::seconds(5),
                            const TCancelamento& cancelamento = TCancelamento()) {
        TListagemGravada eventos;
        ListarVersoesGitHub({FServico.ApiUrl(),
                             versaoAtual,
                             [](std::string_view nome) { return nome.ends_with(".exe"); },
                             std::string(kRepositorioDasReleases),
                             {"Korvane-Updater", tempo, tempo}},
                            eventos, cancelamento);
        EXPECT_EQ(eventos.Fins, 1);  // one end, whatever the end
        return eventos;
    }

    // Publishes v1.quantidade down to v1.1, newest first as the service lists them; with 250, page
    // 1 holds v1.250 to v1.151 and page 3 holds v1.50 to v1.1.
    void PublicarVersoes(int quantidade) {
        std::vector<std::string> releases;
        for (int i = quantidade; i >= 1; --i) {
            releases.push_back(ReleaseJson("v1." + std::to_string(i), "notas"));
        }
        FServico.DefinirReleases(std::move(releases));
    }

    // Counts only requests to the releases path, so requests to any other path do not change the
    // page count.
    int PedidosDePagina() const { return FServico.ContarPedidos(FServico.CaminhoDasReleases()); }

    TServicoReleases FServico;
};

// Without Link headers the listing pages until a page comes back empty: 250 releases make pages of
// 100, 100 and 50, and a fourth, empty request ends the list.
TEST_F(Listagem, PaginaDeCemAteUmaPaginaVazia) {
    PublicarVersoes(250);
    const auto eventos = Listar();
    EXPECT_EQ(PedidosDePagina(), 4);
    EXPECT_EQ(eventos.Relatos, std::vector<std::string>{"pronto"});
    ASSERT_EQ(eventos.Catalogo->Quantidade(), 250u);
    // The catalogue is sorted newest first, so its first and last tags bound the whole range.
    EXPECT_EQ(eventos.Tags().front(), "v1.250");
    EXPECT_EQ(eventos.Tags().back(), "v1.1");
}

// 1200 releases would fill twelve pages, but the listing stops after ten requests and keeps 10 ×
// 100 = 1000.
TEST_F(Listagem, NoMaximoDezPaginas) {
    PublicarVersoes(1200);
    const auto eventos = Listar();
    EXPECT_EQ(PedidosDePagina(), 10);
    EXPECT_EQ(eventos.Catalogo->Quantidade(), 1000u);
}

// Checks the exact target of the first request, with the base URL's prefix kept in front of the
// repository path, and which headers go out: the user agent, gzip among the accepted encodings,
// and no Accept or Authorization.
TEST_F(Listagem, PedidoLevaSoOUserAgentEOPrefixoDaBase) {
    FServico.DefinirPrefixo("/api/v3");
    FServico.DefinirReleases({ReleaseJson("v1", std::nullopt)});
    Listar();
    const auto pedido = FServico.Pedidos().front();
    EXPECT_EQ(pedido.Alvo,
              "/api/v3/repos/Lumetra/desktop-lumetra-releases/releases?per_page=100&page=1");
    EXPECT_EQ(pedido.Cabecalho("user-agent"), "Korvane-Updater");
    EXPECT_FALSE(pedido.Cabecalho("accept"));
    EXPECT_FALSE(pedido.Cabecalho("authorization"));
    EXPECT_NE(pedido.Cabecalho("accept-encoding").value_or("").find("gzip"), std::string::npos);
}

// With Link headers the listing takes the page count from page 1 and asks no trailing empty page:
// 40 releases need 1 request, 250 need 3, and 1200 are still capped at 10.
TEST_F(Listagem, CabecalhoLinkDecideQuantasPaginas) {
    FServico.EnviarLinks(true);
    for (const auto& [releases, pedidos] : {std::pair{40, 1}, {250, 3}, {1200, 10}}) {
        SCOPED_TRACE(releases);
        // FServico keeps counting across iterations, so each case subtracts the earlier requests
        // and measures only its own.
        const int antes = PedidosDePagina();
        PublicarVersoes(releases);
        const auto eventos = Listar();
        EXPECT_EQ(PedidosDePagina() - antes, pedidos);
        EXPECT_EQ(eventos.Relatos, std::vector<std::string>{"pronto"});
        EXPECT_EQ(eventos.Catalogo->Quantidade(),
                  static_cast<std::size_t>(std::min(releases, 1000)));
    }
}

// Each page waits 200 ms at the service; the service seeing more than one page in flight shows
// that the pages after the first are asked concurrently, and the catalogue still comes out whole
// and in order.
TEST_F(Listagem, PaginasDepoisDaPrimeiraVemJuntas) {
    FServico.EnviarLinks(true);
    FServico.DefinirAtrasoDasPaginas(std::chrono::milliseconds(200));
    PublicarVersoes(1000);
    const auto eventos = Listar();
    EXPECT_GT(FServico.MaximoDePaginasAoMesmoTempo(), 1);
    EXPECT_EQ(eventos.Catalogo->Quantidade(), 1000u);
    EXPECT_EQ(eventos.Tags().front(), "v1.1000");
    EXPECT_EQ(eventos.Tags().back(), "v1.1");
}

// 500 releases make five pages of 100; with page 3 refused, pages 1 and 2 stay, which is 200
// releases ending at v1.301.
TEST_F(Listagem, PaginasJuntasGuardamAOrdemDasFalhas) {
    FServico.EnviarLinks(true);
    PublicarVersoes(500);
    // Page 3 fails; 4 and 5 arrive fine but come after it, so they are dropped.
    FServico.DefinirStatusDaPagina(3, 502);
    const auto eventos = Listar();
    EXPECT_EQ(eventos.Relatos,
              (std::vector<std::string>{"pagina: GitHub retornou 502: Bad Gateway na página 3",
                                        "pronto"}));
    EXPECT_EQ(eventos.Catalogo->Quantidade(), 200u);
    EXPECT_EQ(eventos.Tags().back(), "v1.301");

    // A malformed page stops as quietly as it does alone.
    FServico.DefinirStatusDaPagina(3, 200);
    // Page 3 is served normally again, so the broken body on page 4 leaves pages 1 to 3, which is
    // 300 releases.
    FServico.DefinirCorpoDaPagina(4, "[{\"tag_name\":");
    EXPECT_EQ(Listar().Catalogo->Quantidade(), 300u);
}

// A page that does not come whole ends the list where it is, as a refused one does: the pages
// before it are kept, sorted, with the manager build they offered; on the first page there is
// nothing to keep and the listing fails.
TEST_F(Listagem, PaginaQueNaoChegaGuardaAsAnteriores) {
    // Every case's warning must begin with this text; the cause named after it differs per case.
    const std::string inicio =
        "pagina: A página 3 da lista de versões não pôde ser obtida; a lista "
        "mostra as páginas anteriores. ";
    // Each case picks whether pages are asked together (Links) and how page 3 is lost: cut
    // mid-transfer, or given a 150 KB Link header, above the 100 KB limit the expected message
    // names.
    const struct {
        const char* Caso;
        bool Links;
        bool CabecalhoEnorme;
        std::string Inicio;
    } casos[] = {
        {"conexão cortada, páginas uma a uma", false, false,
         inicio + "A conexão caiu no meio da transferência."},
        {"conexão cortada, páginas juntas", true, false,
         inicio + "A conexão caiu no meio da transferência."},
        {"cabeçalho Link além do limite do libcurl", true, true,
         inicio + "O servidor enviou um cabeçalho de resposta com mais de 100 KB, o limite do "
                  "libcurl, e a resposta foi recusada. Avise o suporte. (Out of memory, curl 27)"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // Each case gets a service of its own, so no cut page or oversized header from an earlier
        // case is left behind.
        TServicoReleases servico;
        // A manager build newer than the current version 1.0 heads page 1, followed by 500
        // releases, so page 1 lists it with v1.500 to v1.402 and page 2 holds v1.401 to v1.302;
        // that makes 99 + 100 = 199 catalogue entries.
        std::vector<std::string> releases{ReleaseJson(
            "manager.9.0", std::nullopt, {{"Korvane.exe", "http://h/Korvane.exe", 9, {}}})};
        for (int i = 500; i >= 1; --i) {
            releases.push_back(ReleaseJson("v1." + std::to_string(i), "notas"));
        }
        servico.DefinirReleases(std::move(releases));
        servico.EnviarLinks(caso.Links);
        if (caso.CabecalhoEnorme) {
            servico.DefinirCabecalhoDaPagina(3, "Link", std::string(150 * 1024, ','));
        } else {
            servico.CortarPagina(3);
        }
        TListagemGravada eventos;
        ListarVersoesGitHub({servico.ApiUrl(),
                             "1.0",
                             [](std::string_view nome) { return nome.ends_with(".exe"); },
                             std::string(kRepositorioDasReleases),
                             {"Korvane-Updater", std::chrono::seconds(5), std::chrono::seconds(5)}},
                            eventos, TCancelamento());
        // Three lines in order: the page warning, the offer of the manager build read on page 1,
        // then the end; the manager build itself never enters the catalogue.
        ASSERT_EQ(eventos.Relatos.size(), 3u);
        EXPECT_TRUE(eventos.Relatos[0].starts_with(caso.Inicio)) << eventos.Relatos[0];
        EXPECT_EQ(eventos.Relatos[1], "nova: http://h/Korvane.exe");
        EXPECT_EQ(eventos.Relatos[2], "pronto");
        ASSERT_EQ(eventos.Catalogo->Quantidade(), 199u);
        EXPECT_EQ(eventos.Tags().front(), "v1.500");
        EXPECT_EQ(eventos.Tags().back(), "v1.302");
    }

    // On page 1 the same cut leaves nothing to keep, so the fixture's listing reports a single
    // failure line and no end line.
    FServico.DefinirReleases({ReleaseJson("v1", "x")});
    FServico.CortarPagina(1);
    const auto eventos = Listar();
    ASSERT_EQ(eventos.Relatos.size(), 1u);
    EXPECT_TRUE(eventos.Relatos[0].starts_with(
        "falha: Erro ao buscar versões: A conexão caiu no meio da transferência."))
        << eventos.Relatos[0];
}

// Page 1's body waits until the last page has been asked: only a listing that asks the others
// as soon as page 1's headers name the last one gets it, and with a connection for each. One
// that waited for the body would meet the client's 5 s response time-out on page 1 and fail.
TEST_F(Listagem, PaginasSeguintesSaoPedidasAntesDoCorpoDaPrimeira) {
    FServico.EnviarLinks(true);
    // Page 1's body is held until ten page requests have arrived, which is every page that 1000
    // releases need.
    FServico.SegurarPagina(1, 10);
    PublicarVersoes(1000);
    const auto eventos = Listar();
    EXPECT_EQ(eventos.Relatos, std::vector<std::string>{"pronto"});
    ASSERT_EQ(eventos.Catalogo->Quantidade(), 1000u);
    EXPECT_EQ(eventos.Tags().front(), "v1.1000");
    EXPECT_EQ(eventos.Tags().back(), "v1.1");
    // Ten distinct remote ports mean that each of the ten requests used its own connection.
    std::set<int> portas;
    for (const auto& pedido : FServico.Pedidos()) {
        portas.insert(pedido.PortaRemota);
    }
    EXPECT_EQ(portas.size(), 10u);
}

// Page 1 lost after the others were asked, cut on its way or cancelled by the window's close:
// the listing fails at once and the pages asked early are dropped with it.
TEST_F(Listagem, PrimeiraPaginaPerdidaDepoisDasOutrasPedidas) {
    // Two ways to lose page 1 after pages 2 to 10 were asked: cut during transfer, or still held
    // when the token is cancelled.
    const struct {
        const char* Caso;
        bool Cancelar;
        const char* Inicio;
    } casos[] = {
        {"conexão cortada", false,
         "falha: Erro ao buscar versões: A conexão caiu no meio da transferência."},
        {"cancelamento", true, "falha: Erro ao buscar versões: Transferência cancelada."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        TServicoReleases servico;
        std::vector<std::string> releases;
        for (int i = 1000; i >= 1; --i) {
            releases.push_back(ReleaseJson("v1." + std::to_string(i), "notas"));
        }
        servico.DefinirReleases(std::move(releases));
        servico.EnviarLinks(true);
        // Cancelled, page 1 is held for good: only the cancel ends the listing.
        servico.SegurarPagina(1, caso.Cancelar ? 11 : 10);
        // Only the uncancelled case cuts page 1; the cancelled one relies on the hold alone.
        servico.CortarPagina(1, !caso.Cancelar);
        TCancelamento cancelamento;
        // The thread polls until all ten page requests have reached the service and only then
        // cancels, so the cancel lands while page 1 is still held.
        std::thread cancelar;
        if (caso.Cancelar) {
            cancelar = std::thread([&] {
                while (servico.ContarPedidos(servico.CaminhoDasReleases()) < 10) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                cancelamento.Cancelar();
            });
        }
        TListagemGravada eventos;
        const auto inicio = std::chrono::steady_clock::now();
        ListarVersoesGitHub({servico.ApiUrl(),
                             "1.0",
                             {},
                             std::string(kRepositorioDasReleases),
                             {"Korvane-Updater", std::chrono::seconds(5), std::chrono::seconds(5)}},
                            eventos, cancelamento);
        // The thread is joined before the iteration ends, because it captures servico and
        // cancelamento by reference.
        if (cancelar.joinable()) {
            cancelar.join();
        }
        // The listing must end well under the client's 5 s time-out, so the end came from the cut
        // or the cancel and not from waiting.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(4));
        // Page 10 was asked while page 1 arrived; pages still on their way when page 1 failed
        // may never have reached the service.
        const auto pedidos = servico.Pedidos();
        EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const auto& pedido) {
            return pedido.Alvo.ends_with("&page=10");
        }));
        // A single failure line, no end line and an empty catalogue: the pages read early are
        // dropped with page 1.
        ASSERT_EQ(eventos.Relatos.size(), 1u);
        EXPECT_TRUE(eventos.Relatos[0].starts_with(caso.Inicio)) << eventos.Relatos[0];
        EXPECT_TRUE(eventos.Catalogo->Vazio());
    }
}

// Large pages come whole and in order. They are asked at page 1's headers, before anyone
// knows their size, so what bounds them is the byte budget: those behind the next to read
// wait paused within the page limit (GetJuntosPausaOQueEsperaAlemDoLimite).
TEST_F(Listagem, PaginasGrandesVemInteirasEmOrdem) {
    // Each page is delayed 100 ms; pages 1 and 2 carry a Link header naming the next page and page
    // 3 as the last, so the later pages can be asked as soon as page 1's headers arrive.
    FServico.DefinirAtrasoDasPaginas(std::chrono::milliseconds(100));
    const std::string link = "<" + FServico.ApiUrl() + "/x?page=";
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const std::string tag = "v1." + std::to_string(pagina);
        // Each body is a single release whose notes are 17 MiB, which keeps every page below the
        // 32 MB page limit on its own.
        FServico.DefinirCorpoDaPagina(pagina,
                                      "[" + ReleaseJson(tag, std::string(17 << 20, 'n')) + "]");
        if (pagina < 3) {
            FServico.DefinirCabecalhoDaPagina(pagina, "Link",
                                              link + std::to_string(pagina + 1) +
                                                  ">; rel=\"next\", " + link + "3>; rel=\"last\"");
        }
    }
    // A 60 s time-out leaves room to serve about 51 MiB; the tags come back newest first although
    // page 1 carries v1.1.
    const auto eventos = Listar("1.0.6.1", std::chrono::seconds(60));
    EXPECT_EQ(eventos.Relatos, std::vector<std::string>{"pronto"});
    EXPECT_EQ(eventos.Tags(), (std::vector<std::string>{"v1.3", "v1.2", "v1.1"}));
}

TEST_F(Listagem, PaginaComprimidaQueIncharDemaisERecusada) {
    FServico.DefinirReleases({ReleaseJson("v2.1", "c")});
    // 40 MB of blanks around an empty list: a few kilobytes once compressed.
    FServico.DefinirCorpoDaPagina(2, std::string(40 << 20, ' ') + "[]");
    // Page 2 grows past 32 MB once decompressed, so it is refused just like a large uncompressed
    // page, while page 1's release still reaches the catalogue.
    const auto eventos = Listar("1.0.6.1", std::chrono::seconds(60));
    EXPECT_EQ(
        eventos.Relatos,
        (std::vector<std::string>{
            "pagina: A página 2 da lista de versões passa de 32 MB e foi recusada.", "pronto"}));
    EXPECT_EQ(eventos.Tags(), std::vector<std::string>{"v2.1"});
}

// All three releases fit on page 1; the 500 on page 2 still ends in pronto, and the releases are
// sorted by version, 2.1, 2.0 then 1.9, whatever prefix the tag has.
TEST_F(Listagem, ErroNaSegundaPaginaEntregaAPrimeiraOrdenada) {
    FServico.DefinirReleases(
        {ReleaseJson("1.9", "a"), ReleaseJson("drivers.2.0", "b"), ReleaseJson("v2.1", "c")});
    FServico.DefinirStatusDaPagina(2, 500);
    const auto eventos = Listar();
    EXPECT_EQ(eventos.Relatos,
              (std::vector<std::string>{
                  "pagina: GitHub retornou 500: Internal Server Error na página 2", "pronto"}));
    EXPECT_EQ(eventos.Tags(), (std::vector<std::string>{"v2.1", "drivers.2.0", "1.9"}));
}

TEST_F(Listagem, PaginaGrandeDemaisEErroDePagina) {
    FServico.DefinirReleases(
        {ReleaseJson("1.9", "a"), ReleaseJson("drivers.2.0", "b"), ReleaseJson("v2.1", "c")});
    // One release with 33 MiB of notes puts page 2 over the 32 MB limit.
    FServico.DefinirCorpoDaPagina(2, "[" + ReleaseJson("v9.0", std::string(33 << 20, 'n')) + "]");
    // Serving 33 MB can keep the local service quiet for a while on a busy machine.
    const auto eventos = Listar("1.0.6.1", std::chrono::seconds(60));
    EXPECT_EQ(
        eventos.Relatos,
        (std::vector<std::string>{
            "pagina: A página 2 da lista de versões passa de 32 MB e foi recusada.", "pronto"}));
    EXPECT_EQ(eventos.Tags(), (std::vector<std::string>{"v2.1", "drivers.2.0", "1.9"}));
}

// A refused page 1 gives a page warning and a normal end with an empty catalogue, unlike a cut
// page 1, which fails the listing.
TEST_F(Listagem, PrimeiraPaginaRecusada) {
    FServico.DefinirStatusDaPagina(1, 403);
    const auto eventos = Listar();
    EXPECT_EQ(
        eventos.Relatos,
        (std::vector<std::string>{"pagina: GitHub retornou 403: Forbidden na página 1", "pronto"}));
    EXPECT_TRUE(eventos.Catalogo->Vazio());
}

// Page 2 is refused with no requests remaining and a reset header: the warning gains a second
// line, the listing records that the limit was hit, and page 1's 100 releases stay.
TEST_F(Listagem, LimiteDeConsultasGanhaUmaLinhaComAHoraDeLiberacao) {
    PublicarVersoes(150);
    FServico.DefinirStatusDaPagina(2, 403);
    FServico.DefinirCabecalhoDaPagina(2, "X-RateLimit-Remaining", "0");
    FServico.DefinirCabecalhoDaPagina(2, "X-RateLimit-Reset", "1797428530");
    const auto eventos = Listar();
    ASSERT_EQ(eventos.Relatos.size(), 2u);
    // Only the start of the line is compared; the release time that follows it is not checked.
    EXPECT_TRUE(eventos.Relatos[0].starts_with(
        "pagina: GitHub retornou 403: Forbidden na página 2\n"
        "O limite de consultas por hora do GitHub foi atingido; ele é liberado às "))
        << eventos.Relatos[0];
    EXPECT_TRUE(eventos.LimiteAtingido);
    EXPECT_EQ(eventos.Relatos[1], "pronto");
    EXPECT_EQ(eventos.Catalogo->Quantidade(), 100u);
}

// Page 2 answers with a JSON object instead of a list; the listing stops there without a warning
// after two requests and keeps page 1's single release.
TEST_F(Listagem, PaginaIlegivelParaEmSilencio) {
    FServico.DefinirReleases({ReleaseJson("v1", "x")});
    FServico.DefinirCorpoDaPagina(2, "{\"message\":\"not an array\"}");
    const auto eventos = Listar();
    EXPECT_EQ(eventos.Relatos, std::vector<std::string>{"pronto"});
    EXPECT_EQ(PedidosDePagina(), 2);
    EXPECT_EQ(eventos.Catalogo->Quantidade(), 1u);
}

// Page 1 brings v1.2 and v1.1, page 2 adds v1.3 beside a repeat, and page 3 holds only repeats;
// the listing stops after those three requests although pages up to 10 exist, and each tag is
// listed once.
TEST_F(Listagem, PaginaSoComReleasesJaVistasEncerraALista) {
    const std::string v1 = ReleaseJson("v1.1", "x");
    const std::string v2 = ReleaseJson("v1.2", "x");
    const std::string v3 = ReleaseJson("v1.3", "x");
    FServico.DefinirCorpoDaPagina(1, "[" + v2 + "," + v1 + "]");
    FServico.DefinirCorpoDaPagina(2, "[" + v1 + "," + v3 + "]");
    for (int pagina = 3; pagina <= 10; ++pagina) {
        FServico.DefinirCorpoDaPagina(pagina, "[" + v3 + "," + v2 + "]");
    }
    const auto eventos = Listar();
    EXPECT_EQ(eventos.Relatos, std::vector<std::string>{"pronto"});
    EXPECT_EQ(PedidosDePagina(), 3);
    EXPECT_EQ(eventos.Tags(), (std::vector<std::string>{"v1.3", "v1.2", "v1.1"}));
}

TEST_F(Listagem, BuildMaisNovaEOfertadaAntesDoCatalogo) {
    FServico.DefinirReleases({
        ReleaseJson("manager.1.0.7.0", "novo",
                    {{"notes.txt", "http://h/notes.txt", 3, {}},
                     {"Korvane.exe", "http://h/Korvane.exe", 9, {}}}),
        ReleaseJson("manager.1.0.6.0", std::nullopt, {{"Korvane.exe", "http://h/old.exe", 9, {}}}),
        ReleaseJson("v1.2", std::nullopt),
    });
    const auto eventos = Listar();
    EXPECT_EQ(eventos.Relatos, (std::vector<std::string>{"nova: http://h/Korvane.exe", "pronto"}));
    EXPECT_EQ(eventos.Tags(), std::vector<std::string>{"v1.2"});
}

// The fourth release lacks assets, so reading fails: the releases read before it are kept unsorted
// in read order, and no offer is made although manager.9.0 is newer than 1.0.
TEST_F(Listagem, FalhaEntregaOQueFoiLidoSemOrdenarNemOfertar) {
    FServico.DefinirReleases({
        ReleaseJson("manager.9.0", std::nullopt, {{"K.exe", "http://h/K.exe", 1, {}}}),
        ReleaseJson("v1.0", std::nullopt),
        ReleaseJson("v2.0", std::nullopt),
        R"({"tag_name":"v3.0","body":null})",
    });
    const auto eventos = Listar();
    EXPECT_EQ(eventos.Relatos,
              std::vector<std::string>{"falha: Erro ao buscar versões: Value 'assets' not found"});
    EXPECT_EQ(eventos.Tags(), (std::vector<std::string>{"v1.0", "v2.0"}));
}

TEST_F(Listagem, SemConexaoFalhaComAMensagemDoCliente) {
    TListagemGravada eventos;
    ListarVersoesGitHub({"http://127.0.0.1:1",
                         "1.0",
                         {},
                         std::string(kRepositorioDasReleases),
                         {"Korvane-Updater", std::chrono::seconds(2), std::chrono::seconds(2)}},
                        eventos, TCancelamento());
    ASSERT_EQ(eventos.Relatos.size(), 1u);
    EXPECT_TRUE(eventos.Relatos[0].starts_with("falha: Erro ao buscar versões: "))
        << eventos.Relatos[0];
    EXPECT_GT(eventos.Relatos[0].size(), std::string("falha: Erro ao buscar versões: ").size());
}

// The window's close cancels the token: the listing must stop at once, not after its pages.
TEST_F(Listagem, CancelamentoParaAntesDaPrimeiraPagina) {
    PublicarVersoes(3);
    TCancelamento cancelamento;
    cancelamento.Cancelar();
    TListagemGravada eventos;
    // Only the URL, current version and an empty filter are given; the token is already cancelled,
    // so the listing must fail before any page request.
    ListarVersoesGitHub({FServico.ApiUrl(), "1.0", {}}, eventos, cancelamento);
    EXPECT_EQ(PedidosDePagina(), 0);
    ASSERT_EQ(eventos.Relatos.size(), 1u);
    EXPECT_TRUE(eventos.Relatos[0].starts_with("falha: Erro ao buscar versões: "))
        << eventos.Relatos[0];
}

// The body holds a byte that is not valid UTF-8, and it must reach Body as the bytes of the
// Unicode replacement character.
TEST_F(Listagem, BytesInvalidosViramCaractereDeSubstituicao) {
    FServico.DefinirCorpoDaPagina(1, "[{\"tag_name\":\"v1\",\"body\":\"ol\xE1\",\"assets\":[]}]");
    const auto eventos = Listar();
    ASSERT_EQ(eventos.Catalogo->Quantidade(), 1u);
    EXPECT_EQ((*eventos.Catalogo->begin())->Body, "ol\xEF\xBF\xBD");
}

}  // namespace
