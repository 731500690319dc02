/*
 * Checks the mode table against a hand-written copy of it, row by row and in order. The first test
 * compares each row's mode, name, caption, button, kind, executable, notes flag, panel and box
 * names. It also checks that DefinicaoDoModo hands back the very row stored in the table and that
 * ModoPorNome maps each name back to its mode. The second test checks box layout: names unique
 * across every mode, positions unique within a mode, only rows 0 and 1, and columns filled from 0
 * with no gap. The third feeds each tag prefix in the table through ModoDaTag and
 * ExtrairVersaoDaTag.
 */
#include "catalog/RegrasDeVersao.h"
#include "catalog/TAppMode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One expected row; each field is compared with the TDefinicaoDoModo field of the same meaning in
// the first test.
struct TLinhaEsperada {
    TAppMode Modo;
    std::string Nome;
    std::string Caption;
    std::string Botao;
    TTipoDoModo Tipo;
    std::string Executavel;  // empty: none
    bool MostraNotas;
    std::string Painel;
};

// The box names of each mode, in the order they are updated and tested.
const std::vector<std::vector<std::string>> kCaixasEsperadas = {
    {},
    {"chkInstaladorServer", "chkInstaladorTerminal"},
    {"chkEpsonTmT20", "chkBematechMp4200", "chkDriver3", "chkDriver4", "chkDriver5", "chkDriver6"},
    {"chkSpoolerDesk", "chkBibliox", "chkModelos", "chkTemplates", "chkFiadex", "chkTintaro",
     "chkAcessoIni"},
    {},
};

// Rows are matched by index, so this also fixes the table's order: row i must be the i-th button,
// and kCaixasEsperadas[i] must line up with it.
TEST(TabelaDeModos, CadaModoNumaLinhaNaOrdemDosBotoes) {
    using enum TTipoDoModo;
    const TLinhaEsperada esperadas[] = {
        {TAppMode::amSistema, "sistema", "SISTEMA", "btnModeSystem", Pacote, "Tervalo.exe", true,
         ""},
        {TAppMode::amInstaladores, "instaladores", "INSTALADORES", "btnInstaladores", Arquivos, "",
         false, "pnlInstaladoresFiles"},
        {TAppMode::amDrivers, "drivers", "DRIVERS", "btnDrivers", Arquivos, "", false,
         "pnlDriversFiles"},
        {TAppMode::amAddons, "addons", "ADD-ONS", "btnModeAddons", Arquivos, "", false,
         "pnlAddonFiles"},
        {TAppMode::amComandas, "comandas", "COMANDAS", "btnComandas", Pacote, "Server.exe", true,
         ""},
    };
    const auto tabela = TabelaDeModos();
    // ASSERT rather than EXPECT, so a size mismatch stops the test before esperadas is indexed
    // past its end.
    ASSERT_EQ(tabela.size(), std::size(esperadas));
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const TDefinicaoDoModo& linha = tabela[i];
        const TLinhaEsperada& esperada = esperadas[i];
        SCOPED_TRACE(esperada.Nome);
        EXPECT_EQ(linha.Modo, esperada.Modo);
        // Compares addresses, not values: the lookup must return the row inside the table itself,
        // not a copy.
        EXPECT_EQ(&DefinicaoDoModo(linha.Modo), &linha);
        EXPECT_EQ(linha.Nome, esperada.Nome);
        EXPECT_EQ(linha.Caption, esperada.Caption);
        EXPECT_EQ(linha.NomeDoBotao, esperada.Botao);
        EXPECT_EQ(linha.Tipo, esperada.Tipo);
        // Executavel is checked for null first; a row without one compares as "", which only the
        // two package rows avoid.
        EXPECT_EQ(linha.Executavel ? std::string(linha.Executavel->Nome) : "", esperada.Executavel);
        EXPECT_EQ(linha.MostraNotas, esperada.MostraNotas);
        EXPECT_EQ(linha.NomeDoPainel, esperada.Painel);
        std::vector<std::string> caixas;
        for (const TCaixaDoModo& caixa : linha.Caixas) {
            caixas.emplace_back(caixa.Nome);
        }
        EXPECT_EQ(caixas, kCaixasEsperadas[i]);
        // Ticked files need boxes to tick; a package has no panel.
        EXPECT_EQ(linha.Tipo == TTipoDoModo::Arquivos, !linha.Caixas.empty());
        // Every table name must round-trip to its own mode.
        EXPECT_EQ(ModoPorNome(linha.Nome), linha.Modo);
    }
    // Only the system mode keeps the last notes when it has no release.
    EXPECT_TRUE(DefinicaoDoModo(TAppMode::amSistema).GuardaNotasSemVersoes);
    EXPECT_FALSE(DefinicaoDoModo(TAppMode::amComandas).GuardaNotasSemVersoes);
    // The hyphenated spelling also finds add-ons, but lookup is case-sensitive ("Drivers") and
    // needs the whole name ("addon").
    EXPECT_EQ(ModoPorNome("add-ons"), TAppMode::amAddons);
    EXPECT_EQ(ModoPorNome("Drivers"), std::nullopt);
    EXPECT_EQ(ModoPorNome("addon"), std::nullopt);
    EXPECT_EQ(DefinicaoDoModo(TAppMode::amComandas).Executavel->Prefixo, "Server_");
}

// Checks where each box sits on its panel and that its fields can be used.
TEST(TabelaDeModos, PaineisComCaixasUnicasELinhasSemBuracos) {
    // Shared across all modes, so a box name may appear only once in the whole table, not just
    // once per panel.
    std::set<std::string> nomes;
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        SCOPED_TRACE(std::string(modo.Nome));
        // Per mode, since two panels may each use the same row and column.
        std::set<std::pair<int, int>> lugares;
        for (const TCaixaDoModo& caixa : modo.Caixas) {
            EXPECT_TRUE(nomes.insert(std::string(caixa.Nome)).second) << caixa.Nome;
            EXPECT_TRUE(lugares.insert({caixa.Linha, caixa.Coluna}).second) << caixa.Nome;
            EXPECT_FALSE(caixa.Chave.empty()) << caixa.Nome;  // an empty key ticks every file
            EXPECT_GT(caixa.Largura, 0);
        }
        // Each row fills its columns from 0 with no gap, so the screen order is whole.
        for (const auto& [linha, coluna] : lugares) {
            EXPECT_TRUE(linha == 0 || linha == 1);
            // std::set orders by row and then column, so each position with a column above 0 must
            // have its left neighbour in the same row. For example, (1,2) passes only if (1,1)
            // exists.
            EXPECT_TRUE(coluna == 0 || lugares.count({linha, coluna - 1}));
        }
    }
    const auto& addons = DefinicaoDoModo(TAppMode::amAddons).Caixas;
    // Fiadex is fifth in the table but sits at column 0, so screen order comes from Linha and
    // Coluna, not from table order.
    EXPECT_EQ(addons[4].Caption, "Fiadex.exe");
    EXPECT_EQ(addons[4].Coluna, 0);  // first on screen, fifth in the table
    EXPECT_EQ(addons[3].Chave, "Templates");
    EXPECT_EQ(DefinicaoDoModo(TAppMode::amDrivers).Caixas[0].Chave,
              "driver-epson-tm-t20-tm-t20x.zip");
}

// Every prefix a mode is read from gives that mode and is cut off with its dot.
TEST(TabelaDeModos, PrefixosDaTabelaDecidemOModoDaTag) {
    std::size_t prefixos = 0;
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        for (const std::string_view prefixo : modo.Prefixos) {
            SCOPED_TRACE(std::string(prefixo));
            ++prefixos;
            // The tag "<prefix>.1.0" must give the prefix's mode, and its version must come back
            // as "1.0" with the prefix and dot removed.
            EXPECT_EQ(ModoDaTag(std::string(prefixo) + ".1.0"), modo.Modo);
            EXPECT_EQ(ExtrairVersaoDaTag(std::string(prefixo) + ".1.0"), "1.0");
        }
    }
    // Counts prefixes over the whole table; the system mode adds none.
    EXPECT_EQ(prefixos, 6u);
    EXPECT_TRUE(DefinicaoDoModo(TAppMode::amSistema).Prefixos.empty());
}

}  // namespace
