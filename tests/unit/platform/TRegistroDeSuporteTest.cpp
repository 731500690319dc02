/*
 * Tests the support log. LinhaDoRegistro formats an entry as one timestamped line of quoted,
 * escaped key="value" fields. TRegistroDeSuporte appends such lines to korvane.log in its folder
 * and moves a full file to korvane.log.1 once the size limit would be passed. The fixture gives
 * each test a fresh folder and removes it afterwards. The cases cover escaping, cutting huge
 * fields, leaving anything but a regular file at the log's name untouched, creating a missing
 * folder, and, outside Windows, writers and rotations at once.
 */
#include "platform/TRegistroDeSuporte.h"
#include "tests/support/ArquivosDeTeste.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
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
        // A random suffix keeps runs from sharing a folder.
        FPasta = fs::temp_directory_path() /
                 ("korvane-registro-" + std::to_string(std::random_device{}()));
        fs::create_directories(FPasta);
    }
    void TearDown() override { fs::remove_all(FPasta); }

    fs::path FPasta;
};

// A fixed instant keeps lines comparable; its formatted form leads the expected line below.
const auto kQuando = std::chrono::system_clock::from_time_t(1797497600);

TEST_F(RegistroTest, UmaLinhaPorAcaoComOsCamposEscapados) {
    // Fields are positional, in the line's order from acao to resultado. The tag's newline becomes
    // \x0a, quotes get a backslash, and the folder's backslash is doubled.
    const TEntradaDoRegistro entrada{
        "instalar",    "cli",         "sistema", "v1.2\nfalso=\"x\"",
        "Tervalo.zip", "C:\\Tervalo", "",        "Erro no download: HTTP 404"};
    EXPECT_EQ(LinhaDoRegistro(entrada, kQuando),
              "2026-12-17T08:53:20Z acao=\"instalar\" origem=\"cli\" modo=\"sistema\" "
              "tag=\"v1.2\\x0afalso=\\\"x\\\"\" arquivo=\"Tervalo.zip\" "
              "pasta=\"C:\\\\Tervalo\" copia=\"\" resultado=\"Erro no download: HTTP 404\"\n");

    const TRegistroDeSuporte registro(FPasta / "korvane");
    registro.Registrar(entrada, kQuando);
    // Two calls append two lines; the file is never rewritten.
    registro.Registrar(entrada, kQuando);
    EXPECT_EQ(Ler(registro.Arquivo()),
              LinhaDoRegistro(entrada, kQuando) + LinhaDoRegistro(entrada, kQuando));
}

TEST_F(RegistroTest, PassandoOLimiteGuardaUmArquivoAntigo) {
    const TEntradaDoRegistro entrada{"baixar", "cli", "drivers", "drivers.1",
                                     "a.exe",  "/d",  "",        "ok"};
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

// Wine appends through a seek and a write, not atomically as Windows and Linux do: writers at
// once are tested here only.
#ifndef _WIN32
TEST_F(RegistroTest, EscritoresAoMesmoTempoNaoMisturamLinhas) {
    const TRegistroDeSuporte registro(FPasta);
    std::vector<std::thread> escritores;
    for (int t = 0; t < 4; ++t) {
        escritores.emplace_back([&registro, t] {
            // Each thread writes a field of 200 copies of its own letter, so any mixing of writes
            // would show inside one line.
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
        // Each line's modo field must be a single repeated letter; with 4 threads × 200 writes
        // there must be 800 lines.
        const auto modo = linha.find("modo=\"") + 6;
        ASSERT_EQ(linha.substr(modo, 200), std::string(200, linha[modo])) << linha;
    }
    EXPECT_EQ(linhas, 800);
}

#endif

TEST_F(RegistroTest, EscapaOQueQuebraOuReordenaALinha) {
    const struct {
        std::string Tag;
        std::string Escrito;
    } casos[] = {
        {"\x1b[31m", "\\x1b[31m"},
        {"a\xc2\x85"
         "b",
         "a\\u0085b"},  // NEL, a line break for some readers
        {"\xc2\x80\xc2\x9f", "\\u0080\\u009f"},
        {"\xe2\x80\xa8\xe2\x80\xa9", "\\u2028\\u2029"},
        {"v1\xe2\x80\xae"
         "gpj.exe",
         "v1\\u202egpj.exe"},  // right-to-left override
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "\\u202a\\u202b\\u202c\\u202d"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u2066\\u2067\\u2068\\u2069"},
        // Their neighbours, and text, stay as they are.
        {"\xc2\xa0\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xc2\xa0\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
        {"versão 1.2 — ação", "versão 1.2 — ação"},
        {"cortado\xc2", "cortado\xc2"},
        {"cortado\xe2\x80", "cortado\xe2\x80"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Escrito);
        const std::string linha = LinhaDoRegistro({.Tag = caso.Tag}, kQuando);
        EXPECT_NE(linha.find(" tag=\"" + caso.Escrito + "\" "), std::string::npos) << linha;
    }
}

TEST_F(RegistroTest, CampoEnormeECortadoSemPassarDoLimite) {
    // The cut falls inside an "é": the field keeps whole characters.
    const TEntradaDoRegistro entrada{.Tag = std::string(2 * 1024 * 1024, 't'),
                                     .Resultado = "x" + [] {
                                         std::string e;
                                         for (int i = 0; i < 1024 * 1024; ++i) {
                                             e += "é";
                                         }
                                         return e;
                                     }()};
    const std::string linha = LinhaDoRegistro(entrada, kQuando);
    EXPECT_NE(
        linha.find(" tag=\"" + std::string(TRegistroDeSuporte::kTamanhoDoCampo, 't') + "…\" "),
        std::string::npos);
    std::string resultado = "x";
    for (std::size_t i = 0; i < (TRegistroDeSuporte::kTamanhoDoCampo - 1) / 2; ++i) {
        resultado += "é";
    }
    EXPECT_TRUE(linha.ends_with(" resultado=\"" + resultado + "…\"\n")) << linha.substr(0, 80);

    const std::uintmax_t limite = 16 * 1024;
    // Even with both fields cut, two lines fit under 16 KiB, so no rotation happens.
    const TRegistroDeSuporte registro(FPasta, limite);
    registro.Registrar(entrada, kQuando);
    registro.Registrar(entrada, kQuando);
    EXPECT_EQ(fs::file_size(registro.Arquivo()), 2 * linha.size());
    EXPECT_LT(fs::file_size(registro.Arquivo()), limite);
    EXPECT_FALSE(fs::exists(FPasta / "korvane.log.1"));
}

TEST_F(RegistroTest, SoEscreveNumArquivoComum) {
    const TEntradaDoRegistro entrada{.Acao = "install", .Resultado = "ok"};
    const fs::path log = FPasta / "korvane.log";
    const fs::path alvo = FPasta / "segredo.key";
    { std::ofstream(alvo) << std::string(100, 's'); }

    // A link, even to a file past the limit, is neither followed nor rotated away.
    std::error_code semLinks;
    // The link points at a 100-byte file while the limit is 10. The write neither follows the link
    // nor rotates it away.
    fs::create_symlink(alvo, log, semLinks);  // not every Windows build or user can make one
    if (!semLinks) {
        TRegistroDeSuporte(FPasta, 10).Registrar(entrada, kQuando);
        EXPECT_TRUE(fs::is_symlink(log));
        EXPECT_EQ(Ler(alvo), std::string(100, 's'));
        EXPECT_FALSE(fs::exists(FPasta / "korvane.log.1"));
        fs::remove(log);
    }

    fs::create_directory(log);
    // With a folder at the name the write does nothing and does not throw.
    TRegistroDeSuporte(FPasta, 10).Registrar(entrada, kQuando);
    EXPECT_TRUE(fs::is_empty(log));
    fs::remove(log);

    // Once the name is free, a normal write creates the file with exactly one line.
    TRegistroDeSuporte(FPasta).Registrar(entrada, kQuando);
    EXPECT_EQ(Ler(log), LinhaDoRegistro(entrada, kQuando));
}

#ifndef _WIN32
TEST_F(RegistroTest, FilaNoLugarDoRegistroNaoPrendeNemRecebe) {
    // With a reader it gets nothing; without one the open must not wait for one.
    const TEntradaDoRegistro entrada{.Acao = "install", .Resultado = "ok"};
    const fs::path log = FPasta / "korvane.log";
    // With a non-blocking reader open, the log write must deliver nothing. The second write has no
    // reader and must return instead of waiting, and the FIFO stays in place.
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    const int leitor = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leitor, 0);
    TRegistroDeSuporte(FPasta).Registrar(entrada, kQuando);
    char byte = 0;
    // Zero (end of data) or -1 (nothing available) both mean no byte arrived.
    EXPECT_LE(::read(leitor, &byte, 1), 0);
    ::close(leitor);
    TRegistroDeSuporte(FPasta).Registrar(entrada, kQuando);
    EXPECT_EQ(fs::status(log).type(), fs::file_type::fifo);
}

// Writers at once: Linux only, as above.
TEST_F(RegistroTest, RotacoesAoMesmoTempoNaoApagamOArquivoAntigo) {
    // Each rotation moves a full file to korvane.log.1; one that replaced it with a file
    // started a moment ago, or removed it, would lose the older lines.
    const TEntradaDoRegistro entrada{.Acao = "download", .Modo = "drivers"};
    const std::uintmax_t linha = LinhaDoRegistro(entrada, kQuando).size();
    const TRegistroDeSuporte registro(FPasta, linha * 3);
    const fs::path antigo = FPasta / "korvane.log.1";
    // This is the smallest size of .log.1 seen by any thread. A partial or missing old file would
    // lower it below three full lines.
    std::atomic<std::uintmax_t> menorAntigo{linha * 3};
    std::vector<std::thread> escritores;
    for (int t = 0; t < 8; ++t) {
        escritores.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                registro.Registrar(entrada, kQuando);
                std::error_code erro;
                const std::uintmax_t tamanho = fs::file_size(antigo, erro);
                if (!erro && tamanho < menorAntigo) {
                    menorAntigo = tamanho;
                }
            }
        });
    }
    for (auto& escritor : escritores) {
        escritor.join();
    }
    EXPECT_EQ(menorAntigo, linha * 3);
    EXPECT_GE(fs::file_size(antigo), linha * 3);
    // Only korvane.log and korvane.log.1 may remain; no temporary files are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(FPasta), fs::directory_iterator()), 2);
}

#endif

TEST_F(RegistroTest, CriaAPastaQueFalta) {
    // Both missing levels of the path are created on the first write.
    const TRegistroDeSuporte registro(FPasta / "state" / "korvane");
    registro.Registrar({.Acao = "install"}, kQuando);
    EXPECT_TRUE(fs::exists(FPasta / "state" / "korvane" / "korvane.log"));
}

}  // namespace
