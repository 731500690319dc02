#include "platform/TRegistroDeSuporte.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch folder of its own: the platform tests link no test support.
class RegistroTest : public ::testing::Test {
protected:
    void SetUp() override {
        FPasta = fs::temp_directory_path() /
                 ("korvane-registro-" + std::to_string(std::random_device{}()));
        fs::create_directories(FPasta);
    }
    void TearDown() override { fs::remove_all(FPasta); }

    static std::string Ler(const fs::path& arquivo) {
        std::ifstream entrada(arquivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(entrada), {}};
    }

    fs::path FPasta;
};

const auto kQuando = std::chrono::system_clock::from_time_t(1797497600);

TEST_F(RegistroTest, UmaLinhaPorAcaoComOsCamposEscapados) {
    const TEntradaDoRegistro entrada{
        "install",     "sistema", "v1.2\nfalso=\"x\"",         "Tervalo.zip",
        "C:\\Tervalo", "",        "Erro no download: HTTP 404"};
    EXPECT_EQ(LinhaDoRegistro(entrada, kQuando),
              "2026-12-17T08:53:20Z acao=\"install\" modo=\"sistema\" "
              "tag=\"v1.2\\x0afalso=\\\"x\\\"\" arquivo=\"Tervalo.zip\" "
              "pasta=\"C:\\\\Tervalo\" copia=\"\" resultado=\"Erro no download: HTTP 404\"\n");

    const TRegistroDeSuporte registro(FPasta / "korvane");
    registro.Registrar(entrada, kQuando);
    registro.Registrar(entrada, kQuando);
    EXPECT_EQ(Ler(registro.Arquivo()),
              LinhaDoRegistro(entrada, kQuando) + LinhaDoRegistro(entrada, kQuando));
}

TEST_F(RegistroTest, PassandoOLimiteGuardaUmArquivoAntigo) {
    const TEntradaDoRegistro entrada{"download", "drivers", "drivers.1", "a.exe", "/d", "", "ok"};
    const std::size_t linha = LinhaDoRegistro(entrada, kQuando).size();
    const TRegistroDeSuporte registro(FPasta, linha * 3);
    for (int i = 0; i < 7; ++i) {
        registro.Registrar(entrada, kQuando);
    }
    // 3 + 3 + 1: the first three were replaced by the second three.
    EXPECT_EQ(fs::file_size(registro.Arquivo()), linha);
    EXPECT_EQ(fs::file_size(FPasta / "korvane.log.1"), linha * 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(FPasta), fs::directory_iterator()), 2);
}

TEST_F(RegistroTest, EscritoresAoMesmoTempoNaoMisturamLinhas) {
    const TRegistroDeSuporte registro(FPasta);
    std::vector<std::thread> escritores;
    for (int t = 0; t < 4; ++t) {
        escritores.emplace_back([&registro, t] {
            const TEntradaDoRegistro entrada{.Acao = "download",
                                             .Modo = std::string(200, char('a' + t))};
            for (int i = 0; i < 200; ++i) {
                registro.Registrar(entrada, kQuando);
            }
        });
    }
    for (auto& escritor : escritores) {
        escritor.join();
    }
    std::ifstream entrada(registro.Arquivo());
    int linhas = 0;
    for (std::string linha; std::getline(entrada, linha); ++linhas) {
        const auto modo = linha.find("modo=\"") + 6;
        ASSERT_EQ(linha.substr(modo, 200), std::string(200, linha[modo])) << linha;
    }
    EXPECT_EQ(linhas, 800);
}

TEST_F(RegistroTest, CriaAPastaQueFalta) {
    const TRegistroDeSuporte registro(FPasta / "state" / "korvane");
    registro.Registrar({.Acao = "install"}, kQuando);
    EXPECT_TRUE(fs::exists(FPasta / "state" / "korvane" / "korvane.log"));
}

}  // namespace
