#include "install/VerificarDigest.h"
#include "net/THttpClient.h"
#include "platform/TConfiguracao.h"
#include "selfupdate/BaixarBuildNova.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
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
    const std::filesystem::path FTempExe = FPasta.Caminho() / "Korvane.new";
};

struct TCasoDeDownload {
    const char* Nome;
    int Status;
    std::string Corpo;
    std::string Digest;
    TFalha Falha;
    bool Aplicavel;
};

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
        std::ofstream(FTempExe, std::ios::binary) << "build antiga";
        THttpClient client(ConfigDaAtualizacao(FConfig));

        EXPECT_EQ(BaixarBuildNova(client, {FServico.Url(caminho), caso.Digest}, FTempExe),
                  caso.Aplicavel);
        if (!TemSha256(caso.Digest)) {
            EXPECT_EQ(FServico.ContarPedidos(caminho), 0) << "unverifiable code was downloaded";
        }
        if (caso.Aplicavel) {
            EXPECT_EQ(Ler(FTempExe), caso.Corpo);
        } else {
            EXPECT_FALSE(std::filesystem::exists(FTempExe));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FPasta.Caminho()),
                                std::filesystem::directory_iterator()),
                  caso.Aplicavel ? 1 : 0)
            << "a temporary file was left behind";
    }
}

TEST_F(BaixarBuildNovaTest, ClienteDaAtualizacaoNaoSeIdentifica) {
    FServico.PublicarArquivo("/Korvane.exe", "abc");
    THttpClient client(ConfigDaAtualizacao(FConfig));
    ASSERT_TRUE(BaixarBuildNova(client, {FServico.Url("/Korvane.exe"), kDigestDeAbc}, FTempExe));
    EXPECT_FALSE(FServico.UltimoPedido().Cabecalho("user-agent").has_value());
}

TEST_F(BaixarBuildNovaTest, CancelarTerminaUmDownloadParado) {
    FServico.PublicarArquivo("/parada", std::string(256 * 1024, 'x'),
                             {.Falha = TFalha::TravarNoMeio});
    THttpClient client(ConfigDaAtualizacao(FConfig));
    std::jthread cancelar([&] {
        std::this_thread::sleep_for(300ms);
        client.Cancelar();
    });
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(BaixarBuildNova(client, {FServico.Url("/parada"), kOutroDigest}, FTempExe));
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 4s);
    EXPECT_FALSE(std::filesystem::exists(FTempExe));
}

}  // namespace
