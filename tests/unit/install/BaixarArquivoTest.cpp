/*
 * Tests BaixarArquivo against a local release service that can fail, cut connections, and honour
 * or ignore ranges and ETags. Before each test the fixture puts "versão antiga" at the
 * destination. Baixar runs one download, records its progress events as (total, received), and
 * returns the error message, or empty on success. The cases cover a full response replacing the
 * file, failures that keep the old file, and resuming from the partial bytes only with a strong
 * validator. They also cover retries inside one call, with doubling pauses and a limit of five
 * that only retries bringing too few bytes use up, size checks without a digest, and a temporary
 * that follows no links.
 */
#include "install/BaixarArquivo.h"
#include "install/TArquivoTemporario.h"
#include "install/VerificarDigest.h"
#include "net/THttpClient.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TOpcoes = TServicoReleases::TOpcoesArquivo;
using TFalha = TServicoReleases::TFalha;

// 100,000 bytes; kDigestDoNovo is the digest these tests expect to accept them, since downloads
// checked with it succeed.
const std::string kNovo(100'000, 'n');
const std::string kDigestDoNovo =
    "sha256:f9e92b5dbe7220661d8b7507e248f18fa3d379ba834a585d0ae57768bfa74c31";

using TEvento = std::pair<std::int64_t, std::int64_t>;

class BaixarArquivoTest : public ::testing::Test {
protected:
    // Each test starts with an old file in place, so a failure can be seen to leave it untouched.
    void SetUp() override { Escrever(Destino, "versão antiga"); }

    // Downloads /arquivo, noting the progress it reports.
    std::string Baixar(const std::string& digest) {
        // Cleared per call, so each download's progress is checked on its own.
        Eventos.clear();
        return ErroDe([&] {
            BaixarArquivo(
                Client, Servico.Url("/arquivo"), Destino, {digest},
                [&](std::int64_t total, std::int64_t lidos) { Eventos.emplace_back(total, lidos); },
                Retentativas);
        });
    }

    // The cases below test what one press leaves for the next; retries come later.
    TRetentativas Retentativas{.Maximo = 0};

    TServicoReleases Servico;
    // Both timeouts are 5 s here; a later test shortens the second to 300 ms to trip
    // TempoDeResposta.
    THttpClient Client{THttpConfig{"Korvane-Teste", 5000ms, 5000ms}};
    TPastaTemporaria Pasta;
    // Inside the temporary folder, so Listar of that folder shows anything left beside the
    // destination.
    std::filesystem::path Destino = Pasta.Caminho() / "driver.zip";
    std::vector<TEvento> Eventos;
};

TEST_F(BaixarArquivoTest, RespostaCompletaSubstituiOArquivo) {
    Servico.PublicarArquivo("/arquivo", kNovo);
    // The same download runs once without a digest and once with the right one.
    for (const std::string& digest : {std::string(), kDigestDoNovo}) {
        SCOPED_TRACE(digest);
        Escrever(Destino, "versão antiga");
        EXPECT_EQ(Baixar(digest), "");
        EXPECT_EQ(Ler(Destino), kNovo);
        // After success only the destination remains; nothing temporary is left beside it.
        EXPECT_EQ(Listar(Pasta.Caminho()), std::vector<std::string>{"driver.zip"});
        const auto tamanho = static_cast<std::int64_t>(kNovo.size());
        ASSERT_FALSE(Eventos.empty());
        // Progress starts at (100000, 0) and ends at (100000, 100000), so the first event already
        // knows the total.
        EXPECT_EQ(Eventos.front(), TEvento(tamanho, 0));
        EXPECT_EQ(Eventos.back(), TEvento(tamanho, tamanho));
    }
}

struct TCasoDeFalha {
    std::string Nome;
    TOpcoes Opcoes;
    bool DigestErrado;
    // Set to empty for the cut connection, whose message depends on where the cut is seen.
    std::string Erro;  // empty: any message
};

TEST_F(BaixarArquivoTest, FalhaMantemOArquivoQueJaEstavaLa) {
    const std::vector<TCasoDeFalha> casos = {
        {"404 com corpo", TOpcoes{.Status = 404}, false, "HTTP 404"},
        {"conexão cortada", TOpcoes{.Falha = TFalha::CortarNoMeio}, false, ""},
        {"digest diferente", TOpcoes{}, true, "Arquivo corrompido: o SHA-256 não confere."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Servico.PublicarArquivo("/arquivo", kNovo, caso.Opcoes);
        const std::string erro =
            Baixar(caso.DigestErrado ? "sha256:" + std::string(64, 'f') : kDigestDoNovo);
        EXPECT_FALSE(erro.empty());
        if (!caso.Erro.empty()) {
            EXPECT_EQ(erro, caso.Erro);
        }
        // Every failure, a 404 body included, leaves the old bytes and no extra file in the
        // folder.
        EXPECT_EQ(Ler(Destino), "versão antiga");
        EXPECT_EQ(Listar(Pasta.Caminho()), std::vector<std::string>{"driver.zip"});
    }
}

TEST_F(BaixarArquivoTest, PastaInexistenteFalhaSemChamarOServico) {
    // The parent folder does not exist, so creating the output fails before any request or
    // progress event.
    Destino = Pasta.Caminho() / "nao-existe" / "driver.zip";
    const std::string erro = Baixar("");
    EXPECT_TRUE(erro.starts_with("Não foi possível criar o arquivo: ")) << erro;
    EXPECT_NE(erro.find(TextoDaFalha(TCausaDaFalha::CaminhoNaoEncontrado, "")), std::string::npos)
        << erro;
    EXPECT_EQ(Servico.ContarPedidos("/arquivo"), 0);
    EXPECT_TRUE(Eventos.empty());
}

// Field connections drop: the next attempt asks only for the rest, unless it cannot know the
// rest is of the same file.
TEST_F(BaixarArquivoTest, ConexaoQueCaiContinuaDeOndeParou) {
    // The pattern (i*131)%251 varies from byte to byte, so resuming at the wrong offset changes
    // the content; for example i=2 gives 262%251 = 11.
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 131) % 251);
    }
    Escrever(Pasta.Caminho() / "esperado", bytes);
    // The digest is computed from a scratch file, which is removed so Listar later sees only the
    // destination.
    const std::string digest = "sha256:" + Sha256DoArquivo(Pasta.Caminho() / "esperado");
    std::filesystem::remove(Pasta.Caminho() / "esperado");
    // The service cuts halfway, so a resume asks for "bytes=100000-".
    const std::string metade = std::to_string(bytes.size() / 2);

    const struct {
        const char* Nome;
        std::string ETag;  // of the first attempt's file
        bool AceitaIntervalos;
        std::string ETagDepois;            // of the second attempt's
        std::optional<std::string> Range;  // the second request's
        std::optional<std::string> IfRange;
    } casos[] = {
        {"continua com 206", "\"v1\"", true, "\"v1\"", "bytes=" + metade + "-", "\"v1\""},
        {"servidor ignora o intervalo", "\"v1\"", false, "\"v1\"", "bytes=" + metade + "-",
         "\"v1\""},
        {"arquivo mudou no servidor", "\"v1\"", true, "\"v2\"", "bytes=" + metade + "-", "\"v1\""},
        {"sem validador recomeça", "", true, "", std::nullopt, std::nullopt},
        {"validador fraco recomeça", "W/\"v1\"", true, "W/\"v1\"", std::nullopt, std::nullopt},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Escrever(Destino, "versão antiga");
        Servico.PublicarArquivo("/arquivo", bytes,
                                {.Falha = TFalha::CortarNoMeio,
                                 .ETag = caso.ETag,
                                 .AceitaIntervalos = caso.AceitaIntervalos});
        // With no retries allowed, this first call fails on the cut.
        EXPECT_TRUE(
            Baixar(digest).starts_with(TextoDaFalha(TCausaDaFalha::ConexaoInterrompida, "")));
        EXPECT_EQ(Ler(Destino), "versão antiga");  // the bytes never go to the destination

        Servico.PublicarArquivo(
            "/arquivo", bytes,
            {.ETag = caso.ETagDepois, .AceitaIntervalos = caso.AceitaIntervalos});
        // The second call must finish whether the server answers the range, ignores it, or has a
        // new version.
        EXPECT_EQ(Baixar(digest), "");
        EXPECT_EQ(Ler(Destino), bytes);
        EXPECT_EQ(Listar(Pasta.Caminho()), std::vector<std::string>{"driver.zip"});
        const auto pedido = Servico.UltimoPedido();
        // Range and If-Range are sent only when the first response had a strong ETag; "W/" marks a
        // weak one, so that case and the one with no ETag start from zero.
        EXPECT_EQ(pedido.Cabecalho("Range"), caso.Range);
        EXPECT_EQ(pedido.Cabecalho("If-Range"), caso.IfRange);
        // The progress covers the whole file either way.
        const auto tamanho = static_cast<std::int64_t>(bytes.size());
        ASSERT_FALSE(Eventos.empty());
        EXPECT_EQ(Eventos.back(), TEvento(tamanho, tamanho));
    }
}

std::string BytesDeTeste(std::size_t tamanho) {
    std::string bytes(tamanho, '\0');
    for (std::size_t i = 0; i < tamanho; ++i) {
        bytes[i] = static_cast<char>((i * 131) % 251);
    }
    return bytes;
}

// "bytes=N-": what the partial file held when that request went out.
std::int64_t RecebidosAntes(const std::optional<std::string>& range) {
    // Skips the six characters of "bytes="; stoll stops at '-', so "bytes=60000-" gives 60000. No
    // header means the request started from 0.
    return range ? std::stoll(range->substr(6)) : 0;
}

// Within one press the download takes itself up again after each drop, from the bytes on
// disk when the server allows it, and tells the front end which retry it is on.
TEST_F(BaixarArquivoTest, QuedasNoMeioSaoRetomadasSozinhas) {
    // outros is one byte longer, so the file ending up as the other version can be told apart.
    const std::string bytes = BytesDeTeste(240'000);
    const std::string outros = BytesDeTeste(240'001);
    // Three cuts make four requests: the first, then one per retry.
    const std::vector<std::size_t> tresCortes{60'000, 120'000, 180'000};
    const struct {
        const char* Nome;
        TOpcoes Opcoes;
        bool MudaNaPrimeiraQueda;
        std::vector<std::optional<std::string>> Ranges;
        std::string Erro;
    } casos[] = {
        {"206 de onde parou",
         {.ETag = "\"v1\"", .AceitaIntervalos = true, .CortesEm = tresCortes},
         false,
         {std::nullopt, "bytes=60000-", "bytes=120000-", "bytes=180000-"},
         ""},
        {"200 recomeça do zero",
         {.ETag = "\"v1\"", .CortesEm = tresCortes},
         false,
         {std::nullopt, "bytes=60000-", "bytes=120000-", "bytes=180000-"},
         ""},
        {"queda antes de o disco ver os bytes",
         {.ETag = "\"v1\"", .AceitaIntervalos = true, .CortesEm = {1'000}},
         false,
         {std::nullopt, "bytes=1000-"},
         ""},
        {"validador mudou recomeça",
         {.ETag = "\"v1\"", .AceitaIntervalos = true, .CortesEm = {60'000}},
         true,
         {std::nullopt, "bytes=60000-"},
         ""},
        {"seis quedas esgotam as cinco retomadas",
         {.ETag = "\"v1\"",
          .AceitaIntervalos = true,
          .CortesEm = {10'000, 20'000, 30'000, 40'000, 50'000, 60'000}},
         false,
         {std::nullopt, "bytes=10000-", "bytes=20000-", "bytes=30000-", "bytes=40000-",
          "bytes=50000-"},
         TextoDaFalha(TCausaDaFalha::ConexaoInterrompida, "")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Escrever(Destino, "versão antiga");
        // Removes any partial left by the previous case, so each case starts clean.
        std::filesystem::remove(CaminhoTemporarioDe(Destino));
        Servico.PublicarArquivo("/arquivo", bytes, caso.Opcoes);
        // Requests already counted belong to earlier cases, so only this case's are collected.
        const std::size_t antes = Servico.Pedidos().size();
        std::vector<std::string> avisos;
        std::vector<std::chrono::seconds> pausas;
        // Pausar records the wait instead of sleeping. AoRetomar is called before each retry,
        // which lets the changing-version case publish v2 at the first drop.
        Retentativas = {.Maximo = 5,
                        .Pausar = [&](std::chrono::seconds pausa) { pausas.push_back(pausa); },
                        .AoRetomar =
                            [&](int tentativa, int maximo, std::int64_t recebidos) {
                                avisos.push_back(TextoDaRetomada(tentativa, maximo, recebidos));
                                if (caso.MudaNaPrimeiraQueda) {
                                    Servico.PublicarArquivo(
                                        "/arquivo", outros,
                                        {.ETag = "\"v2\"", .AceitaIntervalos = true});
                                }
                            }};
        const std::string erro = Baixar("");
        if (caso.Erro.empty()) {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(Ler(Destino), caso.MudaNaPrimeiraQueda ? outros : bytes);
        } else {
            EXPECT_TRUE(erro.starts_with(caso.Erro)) << erro;
            EXPECT_EQ(Ler(Destino), "versão antiga");
        }
        const auto pedidos = Servico.Pedidos();
        std::vector<std::optional<std::string>> ranges;
        for (std::size_t i = antes; i < pedidos.size(); ++i) {
            ranges.push_back(pedidos[i].Cabecalho("Range"));
        }
        EXPECT_EQ(ranges, caso.Ranges);
        // One retry per request after the first.
        const std::size_t retomadas = caso.Ranges.size() - 1;
        ASSERT_EQ(avisos.size(), retomadas);
        // Each drop brought less than the minimum, so each counts against the five.
        EXPECT_EQ(avisos.front(), TextoDaRetomada(1, 5, RecebidosAntes(caso.Ranges[1])));
        EXPECT_EQ(avisos.back(), TextoDaRetomada(static_cast<int>(retomadas), 5,
                                                 RecebidosAntes(caso.Ranges.back())));
        // Retry n waits 2^(n-1) seconds: with three retries the last pause is 4 s, and with five
        // it is 16 s.
        EXPECT_EQ(pausas.back(), std::chrono::seconds(1 << (retomadas - 1)));
        if (caso.Opcoes.AceitaIntervalos && !caso.MudaNaPrimeiraQueda) {
            // The bar goes on from where it was.
            for (std::size_t i = 1; i < Eventos.size(); ++i) {
                // With ranges honoured, received counts never go back between events.
                EXPECT_GE(Eventos[i].second, Eventos[i - 1].second);
            }
        }
    }
    // Spent retries leave the part for the next press, which asks for the rest.
    Retentativas = {.Maximo = 0};
    // The last case stopped at its sixth cut with 60,000 bytes on disk, and a new call resumes
    // from there.
    EXPECT_EQ(Baixar(""), "");
    EXPECT_EQ(Servico.UltimoPedido().Cabecalho("Range"), "bytes=60000-");
    EXPECT_EQ(Ler(Destino), bytes);
}

// Gathers what the retry callbacks report; AoRetomar, when set, lets a test change the server
// between attempts.
struct TRetomadasVistas {
    std::vector<std::chrono::seconds> Pausas;
    std::vector<std::string> Avisos;
    std::function<void()> AoRetomar;

    // Leaves Maximo at its default, which the notices show as 5.
    TRetentativas Retentativas(std::int64_t minimo) {
        return {.MinimoPorTentativa = minimo,
                .Pausar = [this](std::chrono::seconds pausa) { Pausas.push_back(pausa); },
                .AoRetomar =
                    [this](int tentativa, int maximo, std::int64_t recebidos) {
                        Avisos.push_back(TextoDaRetomada(tentativa, maximo, recebidos));
                        if (AoRetomar) {
                            AoRetomar();
                        }
                    }};
    }
};

// A drop after progress is not a failure: a line cut every few kilobytes still finishes in one
// press, each retry the first since bytes came, after the shortest pause.
TEST_F(BaixarArquivoTest, QuedasQueTrazemBytesNuncaEsgotamAsRetomadas) {
    constexpr std::size_t kEntreCortes = 5'000;
    // 21 connections of 5,000 bytes each make 105,000 bytes in 21 requests and 20 retries.
    const std::string bytes = BytesDeTeste(21 * kEntreCortes);
    Servico.PublicarArquivo(
        "/arquivo", bytes,
        {.ETag = "\"v1\"", .AceitaIntervalos = true, .BytesPorConexao = kEntreCortes});
    TRetomadasVistas vistas;
    // Every connection brings exactly the minimum, so no retry is counted: each is retry 1 of 5
    // after a 1 s pause.
    Retentativas = vistas.Retentativas(kEntreCortes);
    EXPECT_EQ(Baixar(""), "");
    EXPECT_EQ(Ler(Destino), bytes);
    EXPECT_EQ(Servico.ContarPedidos("/arquivo"), 21);
    EXPECT_EQ(vistas.Pausas, std::vector<std::chrono::seconds>(20, std::chrono::seconds(1)));
    ASSERT_EQ(vistas.Avisos.size(), 20U);
    // 5,000 bytes shown as 5000/1024 ≈ 4.88, printed with a decimal comma as "4,9 KB".
    EXPECT_EQ(vistas.Avisos.front(), "Conexão perdida; retomando com 4,9 KB recebidos (1 de 5)...");
    // Even the 20th retry, at 100,000 bytes, is still 1 of 5.
    EXPECT_EQ(vistas.Avisos.back(), TextoDaRetomada(1, 5, 20 * kEntreCortes));
}

// After bytes came, retries that bring nothing, or a byte each as a hostile server might, or
// that start over and drop about where the last one did, are the ones counted: five, with
// their growing pauses, then the failure.
TEST_F(BaixarArquivoTest, RetomadasSemProgressoDesistemDepoisDeCinco) {
    const std::string bytes = BytesDeTeste(100'000);
    const TOpcoes retomavel{.ETag = "\"v1\"", .AceitaIntervalos = true};
    // Copies the options and sets the cut points and the byte limit per connection.
    const auto com = [](TOpcoes opcoes, std::vector<std::size_t> cortes,
                        std::optional<std::size_t> porConexao) {
        opcoes.CortesEm = std::move(cortes);
        opcoes.BytesPorConexao = porConexao;
        return opcoes;
    };
    const struct {
        const char* Nome;
        TOpcoes Antes;
        std::optional<TOpcoes> DepoisDaQueda;
        std::int64_t NoUltimoAviso;
    } casos[] = {
        {"nada depois da queda", com(retomavel, {10'000}, {}), com(retomavel, {}, 0), 10'000},
        {"um byte por conexão", com(retomavel, {10'000}, {}), com(retomavel, {}, 1), 10'004},
        {"sem intervalos, cai quase no mesmo ponto",
         com({.ETag = "\"v1\""}, {60'000, 60'001, 60'002, 60'003, 60'004, 60'005}, {}),
         {},
         60'004},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        std::filesystem::remove(CaminhoTemporarioDe(Destino));
        Servico.PublicarArquivo("/arquivo", bytes, caso.Antes);
        TRetomadasVistas vistas;
        if (caso.DepoisDaQueda) {
            vistas.AoRetomar = [&] {
                Servico.PublicarArquivo("/arquivo", bytes, *caso.DepoisDaQueda);
            };
        }
        Retentativas = vistas.Retentativas(1'000);
        const std::string erro = Baixar("");
        EXPECT_TRUE(erro.starts_with(TextoDaFalha(TCausaDaFalha::ConexaoInterrompida, ""))) << erro;
        // Five counted retries with doubling pauses, then the failure.
        EXPECT_EQ(vistas.Pausas, (std::vector<std::chrono::seconds>{1s, 2s, 4s, 8s, 16s}));
        ASSERT_EQ(vistas.Avisos.size(), 5U);
        EXPECT_EQ(vistas.Avisos.front(), TextoDaRetomada(1, 5, caso.Antes.CortesEm.front()));
        EXPECT_EQ(vistas.Avisos.back(), TextoDaRetomada(5, 5, caso.NoUltimoAviso));
        EXPECT_EQ(Ler(Destino), "versão antiga");
    }
}

TEST_F(BaixarArquivoTest, FalhaSemNenhumByteNaoERetomada) {
    // The server stalls before sending headers, and the client's 300 ms limit ends the wait.
    Servico.PublicarArquivo("/arquivo", kNovo, {.Falha = TFalha::TravarAntesDosCabecalhos});
    THttpClient rapido(THttpConfig{"Korvane-Teste", 5000ms, 300ms});
    int avisos = 0;
    const std::string erro = ErroDe([&] {
        BaixarArquivo(rapido, Servico.Url("/arquivo"), Destino, {}, {},
                      {.Pausar = [](std::chrono::seconds) {},
                       .AoRetomar = [&](int, int, std::int64_t) { ++avisos; }});
    });
    EXPECT_TRUE(erro.starts_with(TextoDaFalha(TCausaDaFalha::TempoDeResposta, ""))) << erro;
    // No bytes came, so no retry is attempted, and exactly one request is made.
    EXPECT_EQ(avisos, 0);
    EXPECT_EQ(Servico.ContarPedidos("/arquivo"), 1);
}

// A server that is down for a moment must not cost what already arrived.
TEST_F(BaixarArquivoTest, ErroDoServidorAoRetomarGuardaOQueChegou) {
    const TOpcoes retomavel{.ETag = "\"v1\"", .AceitaIntervalos = true};
    TOpcoes cortado = retomavel;
    cortado.Falha = TFalha::CortarNoMeio;
    Servico.PublicarArquivo("/arquivo", kNovo, cortado);
    // The first call is cut halfway and keeps its partial.
    EXPECT_NE(Baixar(kDigestDoNovo), "");
    Servico.PublicarArquivo("/arquivo", std::string(500, 'e'), {.Status = 503, .ETag = "\"v1\""});
    // A 503 while resuming fails with that status and must not discard the half already received.
    EXPECT_EQ(Baixar(kDigestDoNovo), "HTTP 503");

    Servico.PublicarArquivo("/arquivo", kNovo, retomavel);
    EXPECT_EQ(Baixar(kDigestDoNovo), "");
    EXPECT_EQ(Ler(Destino), kNovo);
    // The resume starts at 50,000, the half kept through the 503.
    EXPECT_EQ(Servico.UltimoPedido().Cabecalho("Range"),
              "bytes=" + std::to_string(kNovo.size() / 2) + "-");
    EXPECT_EQ(Listar(Pasta.Caminho()), std::vector<std::string>{"driver.zip"});
}

// Without a digest nothing at the end would notice the first half of one version and the
// rest of another.
TEST_F(BaixarArquivoTest, RetomadaDeOutraVersaoRecomecaDoZero) {
    // Same length but different content, so only the ETag tells them apart.
    const std::string v1(100'000, '1');
    const std::string v2(100'000, '2');
    Servico.PublicarArquivo(
        "/arquivo", v1,
        {.Falha = TFalha::CortarNoMeio, .ETag = "\"v1\"", .AceitaIntervalos = true});
    EXPECT_NE(Baixar(""), "");
    Servico.PublicarArquivo("/arquivo", v2,
                            {.ETag = "\"v2\"", .AceitaIntervalos = true, .IgnoraIfRange = true});
    EXPECT_EQ(Baixar(""),
              TextoDaFalha(TCausaDaFalha::OutraFalhaDeRede,
                           "o arquivo mudou no servidor durante a retomada; a próxima tentativa "
                           "começa do zero"));
    EXPECT_EQ(Ler(Destino), "versão antiga");

    EXPECT_EQ(Baixar(""), "");
    EXPECT_EQ(Ler(Destino), v2);
    // Started from zero: the partial from v1 was dropped.
    EXPECT_FALSE(Servico.UltimoPedido().Cabecalho("Range"));
    EXPECT_EQ(Listar(Pasta.Caminho()), std::vector<std::string>{"driver.zip"});

    // With retries left, the same press starts over at once.
    Servico.PublicarArquivo(
        "/arquivo", v1,
        {.Falha = TFalha::CortarNoMeio, .ETag = "\"v1\"", .AceitaIntervalos = true});
    EXPECT_NE(Baixar(""), "");
    Servico.PublicarArquivo("/arquivo", v2,
                            {.ETag = "\"v2\"", .AceitaIntervalos = true, .IgnoraIfRange = true});
    int pausas = 0;
    // Maximo is left at its default, so retries are available.
    Retentativas = {.Pausar = [&](std::chrono::seconds) { ++pausas; }};
    const std::size_t antes = Servico.Pedidos().size();
    EXPECT_EQ(Baixar(""), "");
    EXPECT_EQ(Ler(Destino), v2);
    // Two requests, the mismatched range and then the full file, with no pause before the second.
    EXPECT_EQ(Servico.Pedidos().size(), antes + 2);
    EXPECT_FALSE(Servico.UltimoPedido().Cabecalho("Range"));
    EXPECT_EQ(pausas, 0);
}

TEST_F(BaixarArquivoTest, ParteQueNaoConfereRecomecaDoZero) {
    Servico.PublicarArquivo(
        "/arquivo", kNovo,
        {.Falha = TFalha::CortarNoMeio, .ETag = "\"v1\"", .AceitaIntervalos = true});
    EXPECT_NE(Baixar(kDigestDoNovo), "");
    // Whatever the partial bytes became, the digest at the end catches it.
    Escrever(CaminhoTemporarioDe(Destino), std::string(kNovo.size() / 2, 'x'));
    Servico.PublicarArquivo("/arquivo", kNovo, {.ETag = "\"v1\"", .AceitaIntervalos = true});
    // The resume adds the server's second half to the bad first half, and the digest rejects the
    // result.
    EXPECT_EQ(Baixar(kDigestDoNovo), "Arquivo corrompido: o SHA-256 não confere.");
    EXPECT_EQ(Ler(Destino), "versão antiga");
    EXPECT_EQ(Listar(Pasta.Caminho()), std::vector<std::string>{"driver.zip"});
    EXPECT_EQ(Baixar(kDigestDoNovo), "");
    EXPECT_EQ(Ler(Destino), kNovo);
    // After the rejection the partial is gone, so the next call asks for the whole file.
    EXPECT_FALSE(Servico.UltimoPedido().Cabecalho("Range"));
}

struct TCasoDeTamanho {
    std::string Digest;
    std::optional<std::int64_t> Tamanho;
    std::string Erro;
};

// Without a digest, a published size must match the bytes received. 0 counts as a size rather than
// "unknown", and a digest overrides any size.
TEST_F(BaixarArquivoTest, SemDigestOTamanhoPublicadoPrecisaBater) {
    Servico.PublicarArquivo("/arquivo", kNovo);
    const std::vector<TCasoDeTamanho> casos = {
        {"", 100'000, ""},
        {"", std::nullopt, ""},
        {"", 200'000, "Arquivo incompleto: chegaram 100000 de 200000 bytes."},
        {"", 0, "Arquivo incompleto: chegaram 100000 de 0 bytes."},
        {kDigestDoNovo, 1, ""},  // the digest says more than the size
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Erro);
        Escrever(Destino, "versão antiga");
        EXPECT_EQ(ErroDe([&] {
                      // Only client, URL, destination and the expected values are passed; the
                      // progress and retry arguments take their defaults.
                      BaixarArquivo(Client, Servico.Url("/arquivo"), Destino,
                                    {caso.Digest, caso.Tamanho});
                  }),
                  caso.Erro);
        EXPECT_EQ(Ler(Destino), caso.Erro.empty() ? kNovo : "versão antiga");
        EXPECT_EQ(Listar(Pasta.Caminho()), std::vector<std::string>{"driver.zip"});
    }
}

// The temporary is ours alone: what others put at its name or next to the destination stays
// as it was, and the bytes only ever reach the destination.
TEST_F(BaixarArquivoTest, TemporarioNaoSegueAtalhosNemTomaNomesAlheios) {
    namespace fs = std::filesystem;
    Servico.PublicarArquivo("/arquivo", kNovo, {.ETag = "\"v1\"", .AceitaIntervalos = true});
    const fs::path vitima = Pasta.Caminho() / "vitima.txt";
    // The path the downloader uses for its partial bytes.
    const fs::path temporario = CaminhoTemporarioDe(Destino);
    const struct {
        const char* Nome;
        std::function<void()> Plantar;
    } casos[] = {
        {"atalho simbólico", [&] { fs::create_symlink(vitima, temporario); }},
        {"segundo nome do mesmo arquivo", [&] { fs::create_hard_link(vitima, temporario); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Escrever(vitima, "da vítima");
        // Plants a symlink or hard link to vitima at the temporary's path before the download.
        caso.Plantar();
        // As if an earlier attempt had left it, so the resume path is taken too.
        Escrever(fs::path(temporario) += ".retomada", Servico.Url("/arquivo") + "\n\"v1\"\n");
        EXPECT_EQ(Baixar(kDigestDoNovo), "");
        EXPECT_EQ(Ler(vitima), "da vítima");
        EXPECT_EQ(Ler(Destino), kNovo);
        EXPECT_FALSE(fs::is_symlink(Destino));
        // The victim file is unchanged, and the destination holds the real bytes as a regular
        // file.
        EXPECT_EQ(Listar(Pasta.Caminho()), (std::vector<std::string>{"driver.zip", "vitima.txt"}));
        // The planted temporary and its note are not resumed from: no Range is sent.
        EXPECT_FALSE(Servico.UltimoPedido().Cabecalho("Range"));
        fs::remove(vitima);
    }

    // A file of the technician's called like the old temporaries, and a 250-byte name.
    Escrever(Pasta.Caminho() / "driver.zip.part", "do técnico");
    EXPECT_EQ(Baixar(kDigestDoNovo), "");
    // A file beside the destination named with ".part" is left alone.
    EXPECT_EQ(Ler(Pasta.Caminho() / "driver.zip.part"), "do técnico");
    // 246 'd' plus ".exe" make a 250-byte name, which leaves little room under the common 255-byte
    // name limit for anything added to it.
    Destino = Pasta.Caminho() / (std::string(246, 'd') + ".exe");
    EXPECT_EQ(Baixar(kDigestDoNovo), "");
    EXPECT_EQ(Ler(Destino), kNovo);
}

TEST_F(BaixarArquivoTest, NulNoNomeNaoPulaONomeTemporario) {
    Servico.PublicarArquivo("/arquivo", kNovo);
    Escrever(Pasta.Caminho() / "keep.inf", "antigo");
    // A path with a NUL after "keep.inf"; cut at the NUL it would name the existing file.
    const auto comNul = Pasta.Caminho() / std::string("keep.inf\0x", 10);

    // The call must fail on this path without touching keep.inf and without sending any request.
    EXPECT_NE(ErroDe([&] { BaixarArquivo(Client, Servico.Url("/arquivo"), comNul); }), "");

    EXPECT_EQ(Ler(Pasta.Caminho() / "keep.inf"), "antigo");
    EXPECT_EQ(Servico.ContarPedidos("/arquivo"), 0);
}

}  // namespace
