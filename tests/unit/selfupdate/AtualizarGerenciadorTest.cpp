/*
 * Tests AtualizarGerenciador, which downloads the manager build a request describes and stores it
 * beside the target executable as a ".new" file. It reports the outcome through a
 * TEventosDaAtualizacao. The tests publish "abc" on a local release service with a chosen HTTP
 * status, and TGravador records what Terminou reports. The failure, cancellation and missing-name
 * cases are run in turn against one fixture, so the counts accumulate across them. A last test
 * checks that AplicarAtualizacao refuses to run when no new build exists.
 */
#include "selfupdate/AtualizarGerenciador.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// SHA-256 of "abc".
const std::string kDigestDeAbc =
    "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Accepts every file start and ignores progress. Each Terminou lands in exactly one place: Falhas
// as worded by TextoDaFalha, the Cancelados count, or Pronta, which is set only on success.
class TGravador : public TEventosDaAtualizacao {
public:
    bool ArquivoIniciado(const std::string&, std::size_t, std::size_t) override { return true; }
    void Progresso(std::int64_t, std::int64_t) override {}
    // The failure as the window words it after its prefix.
    void Terminou(const TResultadoDaAtualizacao& resultado) override {
        if (resultado.Falha) {
            Falhas.push_back(TextoDaFalha(*resultado.Falha));
        } else if (resultado.Cancelado) {
            ++Cancelados;
        } else {
            Pronta = resultado.NovoExecutavel;
        }
    }
    std::optional<fs::path> Pronta;
    std::vector<std::string> Falhas;
    int Cancelados = 0;
};

class AtualizarGerenciadorTest : public ::testing::Test {
protected:
    // Publishes "abc" with the given status and builds a request for it, carrying the URL, the
    // asset name, the digest of "abc", the target in the temporary folder, and limits of 5 s.
    TPedidoDeAtualizacao Pedido(int status) {
        FServico.PublicarArquivo("/Korvane", "abc", {.Status = status});
        return {{FServico.Url("/Korvane"), "Korvane.exe", kDigestDeAbc},
                FPasta.Caminho() / "Korvane.exe",
                {"", 5000ms, 5000ms}};
    }

    TServicoReleases FServico;
    TPastaTemporaria FPasta;
    TGravador FEventos;
};

TEST_F(AtualizarGerenciadorTest, BuildVerificadaVaiParaAFrente) {
    AtualizarGerenciador(Pedido(200), FEventos, TCancelamento());
    ASSERT_EQ(FEventos.Pronta, FPasta.Caminho() / "Korvane.new");
    std::ifstream arquivo(*FEventos.Pronta);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(arquivo), {}), "abc");
}

TEST_F(AtualizarGerenciadorTest, FalhaDizACausaMasOCancelamentoNao) {
    AtualizarGerenciador(Pedido(404), FEventos, TCancelamento());
    EXPECT_EQ(FEventos.Pronta, std::nullopt);
    // Only the cause is recorded, with no prefix.
    EXPECT_EQ(FEventos.Falhas, std::vector<std::string>{"HTTP 404"});

    TCancelamento cancelamento;
    cancelamento.Cancelar();
    // A token cancelled before the call counts as cancelled rather than failed, so Falhas stays at
    // one and no Korvane.new is left.
    AtualizarGerenciador(Pedido(200), FEventos, cancelamento);
    EXPECT_EQ(FEventos.Pronta, std::nullopt);
    EXPECT_EQ(FEventos.Falhas.size(), 1U);
    EXPECT_EQ(FEventos.Cancelados, 1);
    EXPECT_FALSE(fs::exists(FPasta.Caminho() / "Korvane.new"));

    TPedidoDeAtualizacao semExecutavel = Pedido(200);
    semExecutavel.Executavel.clear();
    // A request that names no executable fails before any request reaches the service.
    const int antes = FServico.ContarPedidos("/Korvane");
    AtualizarGerenciador(semExecutavel, FEventos, TCancelamento());
    EXPECT_EQ(FServico.ContarPedidos("/Korvane"), antes);
    EXPECT_EQ(FEventos.Falhas.size(), 2U);
}

TEST_F(AtualizarGerenciadorTest, AplicarSemABuildNovaNaoEscreveOScript) {
    EXPECT_THROW(
        AplicarAtualizacao(FPasta.Caminho() / "Korvane.exe", FPasta.Caminho() / "Korvane.new"),
        std::runtime_error);
    // The folder stays empty: the throw happens before anything is written.
    EXPECT_TRUE(fs::is_empty(FPasta.Caminho()));
}

}  // namespace
