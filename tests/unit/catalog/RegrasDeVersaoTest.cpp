/*
 * Pins down the version rules the catalogue relies on: the mode and version a tag names, whether
 * it is a manager build, ASCII-only lower-casing, the lenient piece-by-piece comparison of
 * versions, newest-first sorting of a TCatalogo, and comparison of a tag with the installed
 * version. Each comparison is checked twice, once on the texts and once on values read by
 * ValoresDaVersao, and both results must agree.
 */
#include "catalog/RegrasDeVersao.h"
#include "catalog/TCatalogo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row holds a tag, its expected mode, the version left after its prefix, and whether it names
// a manager build.
struct TCasoDeTag {
    std::string Tag;
    TAppMode Modo;
    std::string Versao;
    bool Gerenciador;
};

TEST(RegrasDeVersao, ModoVersaoEGerenciadorDaTag) {
    // The mode follows a prefix in any case even without a dot (driversX, addon-beta), but the
    // version is cut only after prefix plus dot; with no prefix, one leading v or V is dropped, so
    // version2 gives ersion2, vv1 gives v1, and drivers.v1.2 keeps its v; only manager. followed
    // by a dot marks a manager build.
    const std::vector<TCasoDeTag> casos = {
        {"Drivers.3.0", TAppMode::amDrivers, "3.0", false},
        {"ADD-ONS.1.5", TAppMode::amAddons, "1.5", false},
        {"addon-beta", TAppMode::amAddons, "addon-beta", false},
        {"addons.2", TAppMode::amAddons, "2", false},
        {"driversX", TAppMode::amDrivers, "driversX", false},
        {"drivers.v1.2", TAppMode::amDrivers, "v1.2", false},
        {"instaladores.4.1", TAppMode::amInstaladores, "4.1", false},
        {"COMANDAS.1.0", TAppMode::amComandas, "1.0", false},
        {"Manager.1.0.7.0", TAppMode::amSistema, "1.0.7.0", true},
        {"managerX.1", TAppMode::amSistema, "managerX.1", false},
        {"V2.1", TAppMode::amSistema, "2.1", false},
        {"version2", TAppMode::amSistema, "ersion2", false},
        {"vv1", TAppMode::amSistema, "v1", false},
        {"2.0", TAppMode::amSistema, "2.0", false},
        {"", TAppMode::amSistema, "", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Tag);
        EXPECT_EQ(ModoDaTag(caso.Tag), caso.Modo);
        EXPECT_EQ(ExtrairVersaoDaTag(caso.Tag), caso.Versao);
        EXPECT_EQ(EhBuildDoGerenciador(caso.Tag), caso.Gerenciador);
    }
}

TEST(RegrasDeVersao, MinusculasSoMudamAsLetrasAscii) {
    // Accented capitals stay as they are; only A to Z are lowered.
    EXPECT_EQ(MinusculasAscii("ÁRVORE-Zé.EXE"), "Árvore-zé.exe");
}

// Resultado is 64-bit because results are differences of pieces: 2147483647 against -2147483647
// gives 4294967294.
struct TCasoDeComparacao {
    std::string A;
    std::string B;
    std::int64_t Resultado;
};

TEST(RegrasDeVersao, CompararVersoesLeCadaPecaComLeniencia) {
    const std::vector<TCasoDeComparacao> casos = {
        {"1.10", "1.9", 1},
        {"2", "1.9.9", 1},
        {"1.0.6.1", "1.0.6.1.0", 0},
        {"", "0", 0},
        {"1.2", "1.2.0", 0},
        {"1.02", "1.2", 0},
        {"1..3", "1.0.3", 0},
        {"1.-3rc", "1.2", 1},  // stops early: digits so far, sign dropped
        {"1.-3", "1.0", -3},   // ends cleanly: sign counts
        {"+7", "7", 0},
        {"  5", "5", 0},
        {"x10", "15", 1},  // hexadecimal 16
        {"$ff", "255", 0},
        {"0x1F", "31", 0},
        {"0Xa", "10", 0},
        {"12rc1", "12", 0},
        {"beta", "0", 0},
        {"9999999999", "999999999", 0},  // reading stops before the value could overflow
        {"1234567890123", "1234567890", 0},
        {"2147483647", "2147483646", 1},
        {"2147483649", "214748364", 0},
        {"x7FFFFFFF", "2147483647", 0},
        {"1.xFFFFFFFF", "1.0", 0x0FFFFFFF},  // stops before leaving the range, never wraps
        {"-x80000000", "0", 0x08000000},     // stopped early, so unsigned: no overflow
        {"-2147483647", "0", -2147483647},
        {"-2147483648", "0", 214748364},
        {"2147483647", "-2147483647", 4294967294},
        {"1.0.7.0", "1.0.6.1", 1},
        {"1.0.6.1", "1.0.7.0", -1},
        {"3", "10", -7},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.A + " vs " + caso.B);
        EXPECT_EQ(CompararVersoes(caso.A, caso.B), caso.Resultado);
        // The sort compares the values read once; they must order as the texts do.
        EXPECT_EQ(CompararValores(ValoresDaVersao(caso.A), ValoresDaVersao(caso.B)),
                  caso.Resultado);
    }
}

// Sorting goes by the version after the prefix, not by the tag text: 1.10 comes before 1.9, and
// drivers.1.5 ends last because 1.5 is the oldest.
TEST(Catalogo, OrdenaDaVersaoMaisNovaParaAMaisVelha) {
    TCatalogo catalogo;
    for (const char* tag : {"1.9", "1.10", "v2.0", "drivers.1.5"}) {
        auto release = std::make_unique<TReleaseInfo>();
        release->Tag = tag;
        catalogo.Adicionar(std::move(release));
    }
    catalogo.Ordenar();
    std::vector<std::string> tags;
    for (const auto& release : catalogo) {
        tags.push_back(release->Tag);
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"v2.0", "1.10", "1.9", "drivers.1.5"}));
}

}  // namespace

TEST(RegrasDeVersao, CompararComAInstaladaPelasRegrasDoCatalogo) {
    const struct {
        const char* Tag;
        std::optional<std::string> Instalada;
        std::optional<int> Sinal;  // of the result; none: not comparable
    } casos[] = {
        {"v2.1", "2.1.0.0", 0},
        {"2.1", "2.1.0.0", 0},
        {"comandas.2.2", "2.1.0.0", 1},
        {"v2.0.0", "2.1.0.0", -1},
        {"V2.10", "2.9.0.0", 1},
        {"v2.1", std::nullopt, std::nullopt},
        {"v2.1", "0.0.0.0", std::nullopt},
        {"beta", "2.1.0.0", std::nullopt},
        {"vlatest", "2.1.0.0", std::nullopt},
    };
    for (const auto& caso : casos) {
        const auto resultado = CompararComAInstalada(caso.Tag, caso.Instalada);
        ASSERT_EQ(resultado.has_value(), caso.Sinal.has_value()) << caso.Tag;
        if (resultado) {
            // Turns the result into -1, 0 or 1 before matching it against the expected sign.
            EXPECT_EQ((*resultado > 0) - (*resultado < 0), *caso.Sinal) << caso.Tag;
        }
    }
}
