/*
 * Tests BaixarBuildNova, which fetches the manager's new build to a temporary path and accepts it
 * only once verified. Verification uses a SHA-256 digest or, when public keys are pinned, a
 * signature whose comment names this release's tag and file. Files are served by a local
 * TServicoReleases, and request counts show whether a build was fetched at all. The tests also
 * follow a downloaded build into a real TrocarExecutavel through ConferenciaDaTroca, which checks
 * it again before it runs. A last test checks that a second PC takes the build from the shop cache
 * through TLojaDoDownload.
 */
#include "install/VerificarDigest.h"
#include "net/THttpClient.h"
#include "platform/ConfigHttp.h"
#include "platform/ScriptDeAtualizacao.h"
#include "platform/TConfiguracao.h"
#include "platform/TrocaDoExecutavel.h"
#include "selfupdate/BaixarBuildNova.h"
#include "selfupdate/ConferirBuildNova.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/TAssinante.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TFalha = TServicoReleases::TFalha;

// SHA-256 of "abc".
const std::string kDigestDeAbc =
    "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Any well-formed SHA-256, for downloads that must fail before the bytes are compared.
const std::string kOutroDigest = "sha256:" + std::string(64, 'f');

// BaixarBuildNova signals refusal only by throwing std::runtime_error. Any other exception escapes
// and fails the test.
bool Baixou(THttpClient& client, const TBuildDoGerenciador& build,
            const std::filesystem::path& tempExe, const TChavesPublicas& chaves = {},
            const TRetentativas& retentativas = {}) {
    try {
        BaixarBuildNova(client, build, tempExe, chaves, retentativas);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

class BaixarBuildNovaTest : public ::testing::Test {
protected:
    BaixarBuildNovaTest() {
        FConfig.TempoLimiteHttp = 5000ms;
        // What an earlier failed run may have left next to the executable.
        std::ofstream(FTempExe, std::ios::binary) << "build antiga";
    }

    TServicoReleases FServico;
    TPastaTemporaria FPasta;
    TConfiguracao FConfig;
    // Declared after FPasta, so it is initialised after it: members initialise in declaration
    // order, and the path needs the folder to exist.
    const std::filesystem::path FTempExe = FPasta.Caminho() / "Korvane.new";
};

// One download scenario. Aplicavel says whether the build should be accepted and left at the
// temporary path.
struct TCasoDeDownload {
    const char* Nome;
    int Status;
    std::string Corpo;
    std::string Digest;
    TFalha Falha;
    bool Aplicavel;
};

// The body must arrive whole and be non-empty. An empty body is refused even though its digest
// matches.
TEST_F(BaixarBuildNovaTest, SoAceitaBuildCompletaNaoVaziaEConferida) {
    const std::vector<TCasoDeDownload> casos = {
        {"sem-digest", 200, "MZ build nova", "", TFalha::Nenhuma, false},
        {"digest-de-outro-tipo", 200, "abc", "sha512:abc", TFalha::Nenhuma, false},
        {"sha256-confere", 200, "abc", kDigestDeAbc, TFalha::Nenhuma, true},
        {"sha256-diferente", 200, "abd", kDigestDeAbc, TFalha::Nenhuma, false},
        {"nao-encontrada", 404, "abc", kDigestDeAbc, TFalha::Nenhuma, false},
        {"erro-do-servidor", 500, "abc", kDigestDeAbc, TFalha::Nenhuma, false},
        {"corpo-vazio", 200, "", DigestDe(""), TFalha::Nenhuma, false},
        {"conexao-cortada", 200, std::string(256 * 1024, 'x'),
         DigestDe(std::string(256 * 1024, 'x')), TFalha::CortarNoMeio, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const std::string caminho = std::string("/") + caso.Nome;
        FServico.PublicarArquivo(caminho, caso.Corpo, {.Status = caso.Status, .Falha = caso.Falha});
        // The stale file is planted again for each case. A refusal must therefore remove an
        // existing file, not merely fail to create one.
        std::ofstream(FTempExe, std::ios::binary) << "build antiga";
        THttpClient client(ConfigHttpDaAtualizacao(FConfig));

        // The retry settings get a Segundo of 1 ms. The 404, 500 and cut-connection cases are
        // refused either way.
        EXPECT_EQ(Baixou(client, {FServico.Url(caminho), "Korvane.exe", caso.Digest}, FTempExe, {},
                         {.Segundo = 1ms}),
                  caso.Aplicavel);
        // A missing digest, or one that is not SHA-256, is refused before any request is made.
        if (!TemSha256(caso.Digest)) {
            EXPECT_EQ(FServico.ContarPedidos(caminho), 0) << "unverifiable code was downloaded";
        }
        if (caso.Aplicavel) {
            EXPECT_EQ(Ler(FTempExe), caso.Corpo);
        } else {
            EXPECT_FALSE(std::filesystem::exists(FTempExe));
        }
        // The folder holds exactly the accepted build, or nothing, so no partial download
        // survives.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FPasta.Caminho()),
                                std::filesystem::directory_iterator()),
                  caso.Aplicavel ? 1 : 0)
            << "a temporary file was left behind";
    }
}

TEST_F(BaixarBuildNovaTest, ClienteDaAtualizacaoNaoSeIdentifica) {
    FServico.PublicarArquivo("/Korvane.exe", "abc");
    THttpClient client(ConfigHttpDaAtualizacao(FConfig));
    ASSERT_TRUE(
        Baixou(client, {FServico.Url("/Korvane.exe"), "Korvane.exe", kDigestDeAbc}, FTempExe));
    EXPECT_FALSE(FServico.UltimoPedido().Cabecalho("user-agent").has_value());
}

// The service stalls halfway through the body. Another thread cancels the client after 300 ms, and
// the download must end as refused well within 4 s, leaving no file. The jthread joins on leaving
// scope. kOutroDigest is used because the bytes are never compared.
TEST_F(BaixarBuildNovaTest, CancelarTerminaUmDownloadParado) {
    FServico.PublicarArquivo("/parada", std::string(256 * 1024, 'x'),
                             {.Falha = TFalha::TravarNoMeio});
    THttpClient client(ConfigHttpDaAtualizacao(FConfig));
    std::jthread cancelar([&] {
        std::this_thread::sleep_for(300ms);
        client.Cancelar();
    });
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(Baixou(client, {FServico.Url("/parada"), "Korvane.exe", kOutroDigest}, FTempExe));
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 4s);
    EXPECT_FALSE(std::filesystem::exists(FTempExe));
}

// With a key pinned the signature decides, for this release's tag and file only; the digest
// may be absent.
TEST_F(BaixarBuildNovaTest, ComChaveFixadaSoABuildAssinadaParaATag) {
    const TAssinante assinante;
    const TAssinante outro;
    // Only assinante's key is pinned. outro signs with a key the downloader does not trust.
    const TChavesPublicas chaves = {LerChavePublica(assinante.ChavePublica())};
    const std::filesystem::path original = FPasta.Caminho() / "original";
    std::ofstream(original, std::ios::binary) << "MZ build nova";
    FServico.PublicarArquivo("/Korvane.exe", "MZ build nova");
    const struct {
        const char* Nome;
        std::string Assinatura;  // empty: none published
        bool Aplicavel;
    } casos[] = {
        {"signed for the tag", assinante.Assinar(original, "tag:manager.1.0.7.0 file:Korvane.exe"),
         true},
        {"signed for an older tag",
         assinante.Assinar(original, "tag:manager.1.0.6.0 file:Korvane.exe"), false},
        {"signed for another file",
         assinante.Assinar(original, "tag:manager.1.0.7.0 file:Tervalo.exe"), false},
        {"naming no file", assinante.Assinar(original, "tag:manager.1.0.7.0"), false},
        {"another key", outro.Assinar(original, "tag:manager.1.0.7.0 file:Korvane.exe"), false},
        {"unsigned", "", false},
    };
    int indice = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // The index gives each case its own signature URL.
        const std::string caminho = "/" + std::to_string(indice++) + ".minisig";
        FServico.PublicarArquivo(caminho, caso.Assinatura);
        // The digest is empty, so the signature alone decides. The unsigned case also passes an
        // empty signature URL.
        const TBuildDoGerenciador build{FServico.Url("/Korvane.exe"), "Korvane.exe", "",
                                        "manager.1.0.7.0",
                                        caso.Assinatura.empty() ? "" : FServico.Url(caminho)};
        // Counts fetches of the build itself. An unsigned build must be refused before its bytes
        // are requested.
        const int antes = FServico.ContarPedidos("/Korvane.exe");
        THttpClient client(ConfigHttpDaAtualizacao(FConfig));
        EXPECT_EQ(Baixou(client, build, FTempExe, chaves), caso.Aplicavel);
        EXPECT_EQ(std::filesystem::exists(FTempExe), caso.Aplicavel);
        // Kept for the swap, which checks the build again.
        const auto assinatura = CaminhoDaAssinaturaDaBuildNova(FTempExe);
        // ASSERT, because the read below needs the file.
        ASSERT_EQ(std::filesystem::exists(assinatura), caso.Aplicavel);
        if (caso.Aplicavel) {
            EXPECT_EQ(Ler(assinatura), caso.Assinatura);
        }
        if (caso.Assinatura.empty()) {
            EXPECT_EQ(FServico.ContarPedidos("/Korvane.exe"), antes) << "unsigned code downloaded";
        }
    }
}

// The swap, run for real on what was downloaded, checks the new build again with the pinned
// key and the version it was signed for: what was signed is swapped in; a build changed or
// planted since, or our own build signed for a version not newer than the running one, never
// runs.
TEST_F(BaixarBuildNovaTest, TrocaConfereDeNovoABuildBaixada) {
    namespace fs = std::filesystem;
    const TAssinante assinante;
    const TAssinante outro;
    const TChavesPublicas chaves = {LerChavePublica(assinante.ChavePublica())};
    // Marks that it ran and writes its pid to its own path with the extension replaced, so
    // Korvane.exe gives Korvane.confirmado. The as-downloaded case concluding shows that this is
    // where the swap looks.
    const std::string nova =
        "#!/bin/sh\ntouch \"${0%/*}/iniciada\"\necho $$ > \"${0%.*}.confirmado\"\n";
    const fs::path original = FPasta.Caminho() / "original";
    std::ofstream(original, std::ios::binary) << nova;
    FServico.PublicarArquivo("/Korvane.exe", nova);
    FServico.PublicarArquivo("/Korvane.exe.minisig",
                             assinante.Assinar(original, "tag:manager.1.0.7.0 file:Korvane.exe"));
    const TBuildDoGerenciador build{FServico.Url("/Korvane.exe"), "Korvane.exe", "",
                                    "manager.1.0.7.0", FServico.Url("/Korvane.exe.minisig")};
    struct TCaso {
        std::string Nome;
        // Each case tampers with the staged build, or its kept signature, after a genuine
        // download.
        std::function<void(const fs::path& nova)> Depois;  // after the download, before the swap
        TResultadoDaTroca Resultado;
    };
    std::vector<TCaso> casos{
        {"as downloaded", [](const fs::path&) {}, TResultadoDaTroca::Concluida},
        {"changed since", [](const fs::path& novo) { std::ofstream(novo, std::ios::app) << "#"; },
         TResultadoDaTroca::Recusada},
        {"planted without its signature",
         [](const fs::path& novo) { fs::remove(CaminhoDaAssinaturaDaBuildNova(novo)); },
         TResultadoDaTroca::Recusada},
        {"signed by another key",
         [&](const fs::path& novo) {
             // A valid signature for the right tag and file, but by a key that is not pinned.
             std::ofstream(CaminhoDaAssinaturaDaBuildNova(novo), std::ios::binary)
                 << outro.Assinar(novo, "tag:manager.1.0.7.0 file:Korvane.exe");
         },
         TResultadoDaTroca::Recusada},
    };
    // Really signed by us, with a comment of its own; the running version is 1.0.6.
    for (const auto& assinada : std::vector<std::pair<std::string, std::string>>{
             {"our older build", "tag:manager.1.0.5.0 file:Korvane.exe"},
             {"the running version", "tag:manager.1.0.6 file:Korvane.exe"},
             {"no version", "file:Korvane.exe"},
             {"two versions", "tag:manager.1.0.7.0 tag:manager.1.0.5.0 file:Korvane.exe"},
             {"a package's tag", "tag:sistema.9.9 file:Korvane.exe"},
         }) {
        // Each of these is signed with the pinned key but carries a different comment. All are
        // refused: a version not newer than the running one (1.0.6, which the 1.0.6 tag equals),
        // no version, two conflicting tags, or a tag that is not the manager's. The comment is
        // captured by value because the pair dies with the loop, while assinante outlives casos.
        casos.push_back({assinada.first,
                         [&assinante, comentario = assinada.second](const fs::path& novo) {
                             std::ofstream(CaminhoDaAssinaturaDaBuildNova(novo), std::ios::binary)
                                 << assinante.Assinar(novo, comentario);
                         },
                         TResultadoDaTroca::Recusada});
    }
    // Restarted after a refusal, it records its first argument in "restaurada".
    const std::string velha = "#!/bin/sh\necho \"$1\" > \"${0%/*}/restaurada\"\n";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TPastaTemporaria pasta;
        const fs::path exe = pasta.Caminho() / "Korvane.exe";
        std::ofstream(exe, std::ios::binary) << velha;
        fs::permissions(exe, fs::perms::owner_all);
        const fs::path novo = CaminhoTemporarioDoExecutavel(exe);
        THttpClient client(ConfigHttpDaAtualizacao(FConfig));
        // Each case starts from a genuine signed download, so only the tampering can make it fail.
        ASSERT_TRUE(Baixou(client, build, novo, chaves));
        caso.Depois(novo);

        // No process has this id: the program has ended.
        const auto resultado =
            TrocarExecutavel(exe, 999999999, {1s, 5s}, ConferenciaDaTroca(chaves, "1.0.6"));

        EXPECT_EQ(resultado, caso.Resultado);
        // "iniciada" appears only when the swap concluded, so a refused build never ran.
        EXPECT_EQ(fs::exists(pasta.Caminho() / "iniciada"),
                  caso.Resultado == TResultadoDaTroca::Concluida);
        EXPECT_EQ(Ler(exe), caso.Resultado == TResultadoDaTroca::Concluida ? nova : velha);
        EXPECT_FALSE(fs::exists(novo));
        EXPECT_FALSE(fs::exists(CaminhoDaAssinaturaDaBuildNova(novo)));
        if (caso.Resultado == TResultadoDaTroca::Recusada) {
            const fs::path restaurada = pasta.Caminho() / "restaurada";
            const auto escrita = [&] {
                return fs::exists(restaurada) && !fs::is_empty(restaurada);
            };
            // Waits up to 100 × 50 ms = 5 s for the restored old build to write its argument.
            for (int i = 0; i < 100 && !escrita(); ++i) {
                std::this_thread::sleep_for(50ms);
            }
            EXPECT_EQ(Ler(pasta.Caminho() / "restaurada"), "--atualizacao-nao-conferida\n");
        }
    }
    // With no keys pinned, the returned check converts to false, so the swap gets no extra check.
    EXPECT_FALSE(ConferenciaDaTroca({}, "1.0.6"))
        << "with no key pinned the swap checks nothing more";
}

// The self-update goes through the shop cache as any download does: a second PC takes the
// signed build from it, checked for its tag, and its signature stays beside the entry.
TEST_F(BaixarBuildNovaTest, BuildDaAtualizacaoPassaPeloCacheDaLoja) {
    const TAssinante assinante;
    const TChavesPublicas chaves = {LerChavePublica(assinante.ChavePublica())};
    const std::string bytes = "MZ build nova";
    const std::filesystem::path original = FPasta.Caminho() / "original";
    std::ofstream(original, std::ios::binary) << bytes;
    const std::string minisig = assinante.Assinar(original, "tag:manager.1.0.7.0 file:Korvane.exe");
    FServico.PublicarArquivo("/Korvane.exe", bytes);
    FServico.PublicarArquivo("/Korvane.exe.minisig", minisig);
    const TBuildDoGerenciador build{FServico.Url("/Korvane.exe"), "Korvane.exe", DigestDe(bytes),
                                    "manager.1.0.7.0", FServico.Url("/Korvane.exe.minisig")};
    // The cache folder's name has a space. Redigir words failures with TextoDaFalha.
    TLojaDoDownload loja;
    loja.Pasta = FPasta.Caminho() / "Cache da Loja";
    loja.Redigir = TextoDaFalha;
    std::filesystem::create_directories(loja.Pasta);
    THttpClient client(ConfigHttpDaAtualizacao(FConfig));

    // The same client downloads for two PCs in turn. The service sees one request for the build,
    // so the second PC was served from the cache and still checked against the pinned key.
    for (const char* pc : {"pc1", "pc2"}) {
        SCOPED_TRACE(pc);
        const std::filesystem::path tempExe = FPasta.Caminho() / pc / "Korvane.new";
        std::filesystem::create_directories(tempExe.parent_path());
        BaixarBuildNova(client, build, tempExe, chaves, {}, {}, loja);
        EXPECT_EQ(Ler(tempExe), bytes);
    }
    EXPECT_EQ(FServico.ContarPedidos("/Korvane.exe"), 1);
    // Entries are named by hex digest under "sha256". substr(7) drops the seven-character
    // "sha256:" prefix, and the signature is kept beside the entry as ".minisig".
    const auto entrada = loja.Pasta / "sha256" / DigestDe(bytes).substr(7);
    EXPECT_EQ(Ler(entrada), bytes);
    EXPECT_EQ(Ler(entrada.string() + ".minisig"), minisig);
}

}  // namespace
