/*
 * Checks how the shop cache is listed, trimmed to a size limit and configured. A fixture lays out
 * three entries of 100, 200 and 300 bytes, last written three, two and one hour ago. It adds a
 * 50-byte signature beside the newest entry and four things that only look like entries. The tests
 * list, trim and download into the cache against that layout, and parse size strings. Each
 * trimming case rebuilds the layout first, because trimming deletes files.
 */
#include "install/BaixarArquivo.h"
#include "install/LimitarLoja.h"
#include "net/TextoAscii.h"
#include "platform/TConfiguracao.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Three entries used an hour apart, the oldest first, with what else lies among them.
class LimiteDaLoja : public ::testing::Test {
protected:
    void SetUp() override { Preparar(); }

    void Preparar() {
        // Starting from an empty cache folder lets every trimming case call this again without
        // leftovers from the case before.
        fs::remove_all(FCache.Pasta());
        fs::create_directories(FCache.PastaDasEntradas());
        const auto agora = fs::file_time_type::clock::now();
        for (std::size_t i = 0; i < 3; ++i) {
            Escrever(FCache.CaminhoDaEntrada(kHex[i]), std::string(100 * (i + 1), 'x'));
            // Entry i is 100*(i+1) bytes and was written 3-i hours ago, so the oldest is also the
            // smallest: a has 100 bytes, b has 200 and c has 300.
            fs::last_write_time(FCache.CaminhoDaEntrada(kHex[i]),
                                agora - std::chrono::hours(3 - i));
        }
        // The 50-byte signature counts toward c's size, giving 350 bytes and a total of 650 across
        // the three entries.
        Escrever(FCache.CaminhoDaAssinatura(kHex[2]), std::string(50, 's'));
        // Not entries: a claim, a copy on its way, a link and a folder at entries' names.
        Escrever(FCache.CaminhoDaReivindicacao(kHex[0]), "pc-2");
        // A partial download in the entries folder, which must not be listed as an entry.
        Escrever(FCache.PastaDasEntradas() / ".korvane-0123456789abcdef.part", "meio");
        // A link named as entry d that points at entry c; listing must skip it rather than count c
        // twice.
        fs::create_symlink(FCache.CaminhoDaEntrada(kHex[2]), FCache.CaminhoDaEntrada(kHex[3]));
        // A folder named as entry e, which must be neither listed nor removed.
        fs::create_directory(FCache.CaminhoDaEntrada(kHex[4]));
    }

    std::vector<std::string> Hexes(const std::vector<TEntradaDaLoja>& entradas) const {
        std::vector<std::string> hexes;
        for (const auto& entrada : entradas) {
            hexes.push_back(entrada.Hex);
        }
        return hexes;
    }

    // Five 64-character hex names; only the first three become real entries, while d and e are
    // taken by the link and the folder.
    static inline const std::string kHex[] = {std::string(64, 'a'), std::string(64, 'b'),
                                              std::string(64, 'c'), std::string(64, 'd'),
                                              std::string(64, 'e')};
    TPastaTemporaria FRaiz;
    TCacheDaLoja FCache{FRaiz.Caminho() / "cache"};
};

TEST_F(LimiteDaLoja, ListaSoAsEntradasDaMenosUsadaParaAMais) {
    const auto entradas = ListarEntradasDaLoja(FCache);
    // Oldest first, with d and e absent.
    EXPECT_EQ(Hexes(entradas), (std::vector<std::string>{kHex[0], kHex[1], kHex[2]}));
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_EQ(entradas[2].Tamanho, 350u);  // its signature counts
    EXPECT_TRUE(entradas[2].Assinada);
    // 100 + 200 + 350.
    EXPECT_EQ(EspacoDasEntradas(entradas), 650u);
}

TEST_F(LimiteDaLoja, RemoveAsMenosUsadasPrimeiroAteCaber) {
    // The default maximum; the last case uses it for both limit fields, and entries are still
    // removed there until only the one to keep is left.
    constexpr auto kSemLimite = TLimiteDaLoja{}.TamanhoMaximo;
    // Traces: a limit of 649 drops a and leaves 550; a limit of 350 drops a, then b, and leaves
    // 350; a limit of 0 with a to keep drops b and c but never a, even though a is the oldest.
    const struct {
        const char* Nome;
        TLimiteDaLoja Limite;
        std::string Manter;
        std::vector<std::string> Removidas;
    } casos[] = {
        {"fits", {650, 0}, "", {}},
        {"one over", {649, 0}, "", {kHex[0]}},
        {"half", {350, 0}, "", {kHex[0], kHex[1]}},
        {"the one just written stays", {0, 0}, kHex[0], {kHex[1], kHex[2]}},
        {"the disk must keep more free than it has",
         {kSemLimite, kSemLimite},
         kHex[2],
         {kHex[0], kHex[1]}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Rebuilt for every case because the previous case deleted entries.
        Preparar();
        // Removals come back oldest first, and each removed entry loses its signature file as
        // well.
        EXPECT_EQ(Hexes(LimitarCacheDaLoja(FCache, caso.Limite, caso.Manter)), caso.Removidas);
        for (const std::string& hex : caso.Removidas) {
            EXPECT_FALSE(fs::exists(FCache.CaminhoDaEntrada(hex)));
            EXPECT_FALSE(fs::exists(FCache.CaminhoDaAssinatura(hex)));
        }
        // Three entries minus the removed ones, so nothing else was deleted and no non-entry
        // started being listed.
        EXPECT_EQ(ListarEntradasDaLoja(FCache).size(), 3 - caso.Removidas.size());
        // What is not an entry is never touched.
        EXPECT_TRUE(fs::exists(FCache.CaminhoDaReivindicacao(kHex[0])));
        EXPECT_TRUE(fs::is_symlink(FCache.CaminhoDaEntrada(kHex[3])));
        EXPECT_TRUE(fs::is_directory(FCache.CaminhoDaEntrada(kHex[4])));
    }
}

TEST_F(LimiteDaLoja, UmDownloadGuardadoNaLojaAplicaOLimite) {
    TServicoReleases servico;
    const std::string bytes(400, 'n');
    servico.PublicarArquivo("/novo.zip", bytes);
    THttpClient client({"Korvane-Updater", std::chrono::seconds(5), std::chrono::seconds(5)});
    TLojaDoDownload loja{.Pasta = FCache.Pasta(), .Computador = "pc-1", .Redigir = TextoDaFalha};
    // A limit of 800 against the 650 bytes already held plus 400 new bytes: 1050 drops a to reach
    // 950, then b to reach 750, which fits, so c and the new entry stay.
    loja.Limite.TamanhoMaximo = 800;

    // The download is checked against the expected digest and then stored in the shop with the
    // limit applied.
    BaixarArquivo(client, servico.Url("/novo.zip"), FRaiz.Caminho() / "novo.zip", {DigestDe(bytes)},
                  {}, {}, loja);

    // The entry's name is the digest without its first seven characters.
    const std::string novo = DigestDe(bytes).substr(7);
    EXPECT_EQ(Hexes(ListarEntradasDaLoja(FCache)), (std::vector<std::string>{kHex[2], novo}));
}

// The suffixes k, m, g and t are powers of 1024 in either case; zero, fractions, signs, spaces,
// extra letters and values past 64 bits are refused. 17179869184 is 2^34, so 17179869184G is 2^64,
// one past the largest value.
TEST(TamanhoEmBytes, LeOsSufixos) {
    const struct {
        const char* Texto;
        std::optional<std::uint64_t> Bytes;
    } casos[] = {
        {"1048576", 1048576},
        {"20G", std::uint64_t{20} << 30},
        {"500m", 500u << 20},
        {"1k", 1024},
        {"2T", std::uint64_t{2} << 40},
        {"", std::nullopt},
        {"G", std::nullopt},
        {"0", std::nullopt},
        {"1.5G", std::nullopt},
        {"-1G", std::nullopt},
        {"20 G", std::nullopt},
        {"20GB", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"17179869184G", std::nullopt},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(LerTamanhoEmBytes(caso.Texto), caso.Bytes) << caso.Texto;
    }
}

// An unset, empty or unreadable KORVANE_CACHE_DA_LOJA_MAX gives the 10 GiB default.
TEST(TamanhoEmBytes, OLimiteDaLojaVemDaConfiguracao) {
    const struct {
        const char* Valor;  // null: unset
        std::uint64_t Maximo;
    } casos[] = {
        {nullptr, std::uint64_t{10} << 30},
        {"20G", std::uint64_t{20} << 30},
        {"500M", std::uint64_t{500} << 20},
        {"muito", std::uint64_t{10} << 30},  // not a size: the default, as other settings do
        {"", std::uint64_t{10} << 30},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Valor ? caso.Valor : "unset");
        if (caso.Valor) {
            setenv("KORVANE_CACHE_DA_LOJA_MAX", caso.Valor, 1);
        } else {
            unsetenv("KORVANE_CACHE_DA_LOJA_MAX");
        }
        EXPECT_EQ(LerConfiguracao().TamanhoMaximoDaLoja, caso.Maximo);
    }
    // Cleared so that later tests in the same process see the variable unset.
    unsetenv("KORVANE_CACHE_DA_LOJA_MAX");
}

}  // namespace
