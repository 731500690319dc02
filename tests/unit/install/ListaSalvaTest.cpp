/*
 * Exercises the release list saved in the shop cache. An online listing writes it, an offline
 * listing falls back to it and says so, and a saved file that is malformed, replaced by a link or
 * folder, or cut short is refused or left alone. Each listing's request URL is either the test
 * service or a refused port. The saved-list object always names the service's API, so the same
 * saved file is found either way. Further tests check that a build offered from a saved list, and
 * a file installed from the cache, depend on a signature stored beside the cache entry and on
 * pinned keys.
 */
#include "catalog/ListarVersoesGitHub.h"
#include "install/BaixarArquivo.h"
#include "install/ConferirAssinatura.h"
#include "install/ListaSalvaNaLoja.h"
#include "install/TCacheDaLoja.h"
#include "platform/TArquivoProprio.h"
#include "platform/TrocaDoExecutavel.h"
#include "selfupdate/BaixarBuildNova.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TAssinante.h"
#include "tests/support/TListagemGravada.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Nothing listens there: the connection is refused, as with no network.
constexpr char kSemServico[] = "http://127.0.0.1:1";

// The listing with the shop cache's saved list; offline, its requests go nowhere while the
// saved list stays the service's.
class ListaSalva : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(Cache()); }

    // A folder name with spaces and non-ASCII letters, so that reading and writing the saved list
    // go through such a path.
    fs::path Cache() const { return FRaiz.Caminho() / "cache com espaço e ção"; }
    // The support log whose lines the hostile-list test searches.
    fs::path Registro() const { return FRaiz.Caminho() / "estado" / "korvane.log"; }

    // Built fresh for each listing; the keys passed decide whether a build from the saved list can
    // be offered.
    std::shared_ptr<TListaSalvaNaLoja> Salva(TChavesPublicas chaves = {}) const {
        return std::make_shared<TListaSalvaNaLoja>(
            TCacheDaLoja(Cache()), FServico.ApiUrl(), std::string(kRepositorioDasReleases),
            std::move(chaves), FRaiz.Caminho() / "estado", TRedacaoDaFalha(TextoDaFalha));
    }

    TListagemGravada Listar(bool online, TChavesPublicas chaves = {}) const {
        // Only asset names ending in .exe pass the filter given here.
        TPedidoDaListagem pedido{
            online ? FServico.ApiUrl() : kSemServico,
            "1.0.0.0",
            [](std::string_view nome) { return nome.ends_with(".exe"); },
            std::string(kRepositorioDasReleases),
            {"Korvane-Updater", std::chrono::seconds(5), std::chrono::seconds(5)}};
        pedido.ListaSalva = Salva(std::move(chaves));
        TListagemGravada eventos;
        // The recorder keeps the reports in order in Relatos; a listing that reaches its end
        // reports "pronto" last.
        ListarVersoesGitHub(pedido, eventos, TCancelamento());
        return eventos;
    }

    // This is the same path the listings use, since the object is built from the same cache and
    // repository.
    fs::path Arquivo() const { return Salva()->Arquivo(); }

    TServicoReleases FServico;
    TPastaTemporaria FRaiz;
};

TEST_F(ListaSalva, SemConexaoAListaSalvaEUsadaEDita) {
    FServico.DefinirReleases({ReleaseJson("v1.2", "notas"), ReleaseJson("v1.1", "")});
    // A successful online listing reports only "pronto" and leaves the saved list behind as a
    // regular file.
    ASSERT_EQ(Listar(true).Relatos, std::vector<std::string>{"pronto"});
    ASSERT_TRUE(fs::is_regular_file(Arquivo()));
    EXPECT_EQ(Listar(true).Relatos, std::vector<std::string>{"pronto"});  // replaced in place

    // Offline, the first report gives the saved list's time and date, and then the saved releases
    // are listed in their original order.
    const auto eventos = Listar(false);

    ASSERT_EQ(eventos.Relatos.size(), 2u);
    EXPECT_TRUE(std::regex_match(
        eventos.Relatos[0],
        std::regex(
            R"(salva: Sem conexão com o GitHub: lista salva às \d\d:\d\d de \d\d/\d\d/\d{4}\.)")))
        << eventos.Relatos[0];
    EXPECT_EQ(eventos.Relatos[1], "pronto");
    EXPECT_EQ(eventos.Tags(), (std::vector<std::string>{"v1.2", "v1.1"}));
    // Only the list itself is left: no temporary of ours.
    EXPECT_EQ(::Listar(Arquivo().parent_path()),
              std::vector<std::string>{Arquivo().filename().string()});
}

// Two rules are tested. An HTTP error status means the service answered, so the error is reported
// and the saved list is not read. A listing cut short by an error on a later page does not
// overwrite the complete saved list.
TEST_F(ListaSalva, SoAFaltaDeConexaoUsaAListaEUmaListaCortadaNaoASubstitui) {
    FServico.DefinirReleases({ReleaseJson("v1.1", "")});
    ASSERT_EQ(Listar(true).Relatos, std::vector<std::string>{"pronto"});
    // Kept byte for byte to compare with the file after the cut listing.
    const std::string salva = Ler(Arquivo());

    // A status is the service answering: it is said, the saved list is not used.
    FServico.DefinirStatusDaPagina(1, 500);
    const auto recusada = Listar(true);
    ASSERT_EQ(recusada.Relatos.size(), 2u);
    EXPECT_TRUE(recusada.Relatos[0].starts_with("pagina: GitHub retornou 500"))
        << recusada.Relatos[0];
    EXPECT_EQ(recusada.Relatos[1], "pronto");

    // A list that stops at a page error keeps the whole one saved before.
    FServico.DefinirStatusDaPagina(1, 200);
    std::vector<std::string> muitas;
    // 150 releases, newest tag first, so the listing needs a second page, and that page then fails
    // with status 500.
    for (int i = 150; i >= 1; --i) {
        muitas.push_back(ReleaseJson("v2." + std::to_string(i), ""));
    }
    FServico.DefinirReleases(std::move(muitas));
    FServico.DefinirStatusDaPagina(2, 500);
    // Two reports again: the page error and "pronto".
    ASSERT_EQ(Listar(true).Relatos.size(), 2u);
    EXPECT_EQ(Ler(Arquivo()), salva);
}

TEST_F(ListaSalva, UmaListaSalvaHostilERecusadaSemQuebrar) {
    // The saved-file layout these cases build: a line "korvane-lista 1", then a line with the save
    // time, then for each page a line with its byte size followed by that many bytes of JSON.
    const std::string pagina = "[" + ReleaseJson("v1.1", "") + "]";
    const auto cabecalho = [](const std::string& hora = "1800000000") {
        return "korvane-lista 1\n" + hora + "\n";
    };
    const auto comPagina = [&](const std::string& corpo) {
        return std::to_string(corpo.size()) + "\n" + corpo;
    };
    // Eleven well-formed pages, which the table below marks as more pages than a listing reads.
    std::string onze = cabecalho();
    for (int i = 0; i < 11; ++i) {
        onze += comPagina("[" + ReleaseJson("v2." + std::to_string(i), "") + "]");
    }
    const struct {
        const char* Nome;
        std::string Conteudo;
        std::string Motivo;  // in the support log's line; empty: the page reader's own words
    } casos[] = {
        {"another file", "{\"releases\":[]}", "linha sem fim"},
        {"empty", "", "linha sem fim"},
        {"time unreadable", cabecalho("ontem") + comPagina(pagina), "hora ilegível"},
        {"a line that never ends", cabecalho() + std::string(100, '9'), "linha sem fim"},
        {"size beyond the file", cabecalho() + "999\n" + pagina, "cortada antes do fim"},
        {"size beyond a page's limit", cabecalho() + "99999999999\n" + pagina,
         "tamanho de página ilegível ou acima do limite"},
        {"size not a number", cabecalho() + "-5\n" + pagina,
         "tamanho de página ilegível ou acima do limite"},
        {"more pages than a listing reads", onze, "páginas demais"},
        {"a release without its tag", cabecalho() + comPagina(R"([{"name":"x","assets":[]}])"), ""},
    };
    // Each case writes the saved file directly and clears the log first, so the reason found
    // belongs to that case alone.
    fs::create_directories(Arquivo().parent_path());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Escrever(Arquivo(), caso.Conteudo);
        fs::remove(Registro());
        const auto eventos = Listar(false);
        // A refused saved list ends the offline listing with one failure report and no "pronto",
        // without an exception escaping the listing.
        ASSERT_EQ(eventos.Relatos.size(), 1u);
        EXPECT_TRUE(eventos.Relatos[0].starts_with("falha: Erro ao buscar versões: "))
            << eventos.Relatos[0];
        const std::string registro = Ler(Registro());
        // The log line is tagged with the cache action and, where a reason is expected, names the
        // file's full path.
        EXPECT_NE(registro.find("acao=\"cache\""), std::string::npos);
        if (!caso.Motivo.empty()) {
            EXPECT_NE(registro.find("lista salva recusada: " + Arquivo().string() + " (" +
                                    caso.Motivo + ")"),
                      std::string::npos)
                << registro;
        }
    }
}

TEST_F(ListaSalva, UmLinkOuUmaPastaNoLugarDaListaNaoESeguido) {
    FServico.DefinirReleases({ReleaseJson("v1.1", "")});
    ASSERT_EQ(Listar(true).Relatos, std::vector<std::string>{"pronto"});
    const fs::path outra = FRaiz.Caminho() / "outra";
    // The real list is moved aside so that the link points at a valid list; a failure then comes
    // from the link itself and not from its content.
    fs::rename(Arquivo(), outra);
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "link" : "folder");
        // remove_all clears both the previous link and the previous folder.
        fs::remove_all(Arquivo());
        if (link) {
            fs::create_symlink(outra, Arquivo());
        } else {
            fs::create_directory(Arquivo());
        }
        const auto eventos = Listar(false);
        ASSERT_EQ(eventos.Relatos.size(), 1u);
        EXPECT_TRUE(eventos.Relatos[0].starts_with("falha: ")) << eventos.Relatos[0];
    }
}

// Offline, a new build is offered from the saved list only when three things hold: keys are
// pinned, the build's bytes are in the cache, and the kept signature verifies with a pinned key
// over "tag:manager.9.0 file:Korvane.exe". In every other case the saved list is still used, only
// without the offer.
TEST_F(ListaSalva, ANovaBuildDeUmaListaSalvaSoComAssinaturaDeChaveFixada) {
    const std::string bytes = "MZ nova build";
    const fs::path build = FRaiz.Caminho() / "Korvane.exe";
    Escrever(build, bytes);
    const TAssinante assinante;
    const TAssinante outro;
    FServico.DefinirReleases(
        {ReleaseJson("manager.9.0", "",
                     {{"Korvane.exe", "http://h/Korvane.exe", 13, DigestDe(bytes)},
                      {"Korvane.exe.minisig", "http://h/Korvane.exe.minisig", 100, {}}})});
    const TChavesPublicas chaves = LerChavesPublicas({assinante.ChavePublica()});
    // Online the offer stands as it always did: the self-update checks what it downloads.
    ASSERT_EQ(Listar(true).Relatos,
              (std::vector<std::string>{"nova: http://h/Korvane.exe", "pronto"}));

    // Cache entries are named by the digest without its first seven characters.
    const std::string hex = DigestDe(bytes).substr(7);
    const TCacheDaLoja cache(Cache());
    // Clears any earlier entry, then stores the build's bytes with the given signature; with no
    // signature, the cache is left without the build.
    const auto guardar = [&](const std::optional<std::string>& assinatura) {
        cache.Descartar(hex);
        if (assinatura) {
            cache.Guardar(hex, *TArquivoProprio::AbrirParaLer(build), assinatura);
        }
    };
    const struct {
        const char* Nome;
        bool Chaves;
        std::optional<std::string> Assinatura;  // none: the cache does not hold the build
        bool Oferecida;
    } casos[] = {
        {"no key pinned", false, assinante.Assinar(build, "tag:manager.9.0 file:Korvane.exe"),
         false},
        {"not in the cache", true, std::nullopt, false},
        {"signed for its tag", true, assinante.Assinar(build, "tag:manager.9.0 file:Korvane.exe"),
         true},
        {"signed for another tag", true,
         assinante.Assinar(build, "tag:manager.8.0 file:Korvane.exe"), false},
        {"another key", true, outro.Assinar(build, "tag:manager.9.0 file:Korvane.exe"), false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        guardar(caso.Assinatura);
        // Without pinned keys an empty key set is passed, and the offer does not appear even when
        // a valid signature is stored.
        const auto eventos = Listar(false, caso.Chaves ? chaves : TChavesPublicas{});
        ASSERT_FALSE(eventos.Relatos.empty());
        // Every case still falls back to the saved list and ends with "pronto".
        EXPECT_TRUE(eventos.Relatos[0].starts_with("salva: ")) << eventos.Relatos[0];
        EXPECT_EQ(std::count(eventos.Relatos.begin(), eventos.Relatos.end(),
                             "nova: http://h/Korvane.exe"),
                  caso.Oferecida ? 1 : 0);
        EXPECT_EQ(eventos.Relatos.back(), "pronto");
    }
}

}  // namespace

namespace {

// With keys pinned, a file from the cache is checked with the signature kept beside it, so it
// installs with the service out of reach; a kept signature that fails leaves the published one
// to decide, which offline cannot come.
TEST(AssinaturaGuardada, ComChavesFixadasOArquivoDaLojaSeConfereSemOServico) {
    TPastaTemporaria raiz;
    const fs::path origem = raiz.Caminho() / "origem";
    const std::string bytes = "pacote assinado";
    Escrever(origem, bytes);
    const TAssinante assinante;
    const TChavesPublicas chaves = LerChavesPublicas({assinante.ChavePublica()});
    const TCacheDaLoja cache(raiz.Caminho() / "cache");
    fs::create_directories(cache.Pasta());
    const std::string hex = DigestDe(bytes).substr(7);
    // Both URLs point at the refused port, so the install can succeed only from the cache; the
    // last field is the tag that the signature's comment must name.
    const TAssetInfo arquivo{
        "Pacote.zip",    std::string(kSemServico) + "/Pacote.zip",         0,
        DigestDe(bytes), std::string(kSemServico) + "/Pacote.zip.minisig", "v1.0"};
    THttpClient client({"Korvane-Updater", std::chrono::seconds(5), std::chrono::seconds(5)});
    const TLojaDoDownload loja{
        .Pasta = cache.Pasta(), .Computador = "pc-1", .Redigir = TextoDaFalha};
    const struct {
        const char* Nome;
        std::string Comentario;
        bool Instala;
    } casos[] = {
        {"signed for its tag and name", "tag:v1.0 file:Pacote.zip", true},
        {"signed for another tag", "tag:v0.9 file:Pacote.zip", false},
        {"signed for another file", "tag:v1.0 file:Outro.zip", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Every case stores the same bytes, each with a signature over a different comment.
        cache.Descartar(hex);
        cache.Guardar(hex, *TArquivoProprio::AbrirParaLer(origem),
                      assinante.Assinar(origem, caso.Comentario));
        const fs::path destino = raiz.Caminho() / "Pacote.zip";
        fs::remove(destino);
        // The expected content is built from the asset and the pinned keys; only a signature whose
        // comment names both v1.0 and Pacote.zip lets the install finish without the service.
        const std::string erro = ErroDe([&] {
            BaixarArquivo(client, arquivo.Url, destino,
                          ConteudoPublicadoDe(client, arquivo, chaves), {}, {}, loja);
        });
        EXPECT_EQ(erro.empty(), caso.Instala) << erro;
        EXPECT_EQ(fs::exists(destino), caso.Instala);
        // The bytes are the published ones: the entry stays whatever its signature says.
        EXPECT_TRUE(fs::exists(cache.CaminhoDaEntrada(hex)));
    }
}

// The build a saved list may offer comes from the cache with its kept signature, so the
// self-update works offline too; its signature is kept beside it for the swap as always.
TEST(AssinaturaGuardada, ABuildNovaVemDaLojaComAAssinaturaGuardada) {
    TPastaTemporaria raiz;
    const fs::path origem = raiz.Caminho() / "origem";
    const std::string bytes = "MZ nova build";
    Escrever(origem, bytes);
    const TAssinante assinante;
    const TCacheDaLoja cache(raiz.Caminho() / "cache");
    fs::create_directories(cache.Pasta());
    const std::string hex = DigestDe(bytes).substr(7);
    const std::string minisig = assinante.Assinar(origem, "tag:manager.9.0 file:Korvane.exe");
    // The minisig stored with the entry is the one expected to be written out next to the new
    // build.
    cache.Guardar(hex, *TArquivoProprio::AbrirParaLer(origem), minisig);
    const TBuildDoGerenciador build{std::string(kSemServico) + "/Korvane.exe", "Korvane.exe",
                                    DigestDe(bytes), "manager.9.0",
                                    std::string(kSemServico) + "/Korvane.exe.minisig"};
    THttpClient client({"Korvane-Updater", std::chrono::seconds(5), std::chrono::seconds(5)});
    const fs::path nova = raiz.Caminho() / "Korvane.exe.new";

    // With the cache given as its shop, the build comes from the entry and is checked with the
    // kept signature and the pinned key, while the service is unreachable.
    BaixarBuildNova(client, build, nova, LerChavesPublicas({assinante.ChavePublica()}), {}, {},
                    {.Pasta = cache.Pasta(), .Computador = "pc-1"});

    EXPECT_EQ(Ler(nova), bytes);
    EXPECT_EQ(Ler(CaminhoDaAssinaturaDaBuildNova(nova)), minisig);
    // Without the cache the signature cannot be had, and nothing is downloaded.
    fs::remove(nova);
    fs::remove(CaminhoDaAssinaturaDaBuildNova(nova));
    // Without the shop argument, the call fails against the unreachable service and leaves no
    // file.
    EXPECT_NE(ErroDe([&] {
                  BaixarBuildNova(client, build, nova,
                                  LerChavesPublicas({assinante.ChavePublica()}));
              }),
              "");
    EXPECT_FALSE(fs::exists(nova));
}

}  // namespace
