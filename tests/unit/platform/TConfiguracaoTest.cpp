/*
 * Tests LerConfiguracao, which builds a TConfiguracao from environment variables, and the helpers
 * that derive an install folder and an HTTP setup from it. Each test sets variables with setenv,
 * reads the configuration afresh, and unsets or restores them at the end, so later tests see
 * defaults. The cases pin that unusable values fall back to defaults instead of failing.
 */
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
#include "platform/TConfiguracao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TCasoDeTempo {
    std::string Texto;
    long long Ms;
};

// Values above 2147483647 are clamped to it, so "2147483648" and a 23-digit number both give
// 2147483647. Zero, a sign, a unit suffix or an empty value all give the 60000 ms default.
TEST(TConfiguracao, TempoLimiteHttpCabeEmTrintaEDoisBits) {
    const std::vector<TCasoDeTempo> casos = {
        {"1500", 1500},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"0", 60000},
        {"-5", 60000},
        {"+5", 60000},
        {"10s", 60000},
        {"", 60000},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Texto);
        setenv("KORVANE_HTTP_TIMEOUT_MS", caso.Texto.c_str(), 1);
        EXPECT_EQ(LerConfiguracao().TempoLimiteHttp.count(), caso.Ms);
    }
    unsetenv("KORVANE_HTTP_TIMEOUT_MS");
}

TEST(TConfiguracao, RepositorioSoComoDonoENome) {
    // The default is read from a default-built TConfiguracao, so the test does not repeat it.
    const std::string padrao = TConfiguracao().Repositorio;
    // Only a single owner/name pair made of letters, digits, '.', '_' and '-' is taken. Extra
    // segments, "..", a query, a leading slash or an empty value give the default.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"Loja/releases-teste", "Loja/releases-teste"},
        {"a.b_c-1/x", "a.b_c-1/x"},
        {"Loja", padrao},
        {"Loja/a/b", padrao},
        {"../releases", padrao},
        {"Loja/..", padrao},
        {"Loja/x?page=2", padrao},
        {"/x", padrao},
        {"", padrao},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        setenv("KORVANE_REPO", texto.c_str(), 1);
        EXPECT_EQ(LerConfiguracao().Repositorio, esperado);
    }
    unsetenv("KORVANE_REPO");
}

TEST(TConfiguracao, PastaDaLojaSoQuandoDefinida) {
    setenv("KORVANE_PASTA", "/srv/Tervalo da Loja", 1);
    EXPECT_EQ(LerConfiguracao().PastaDaInstalacao, std::filesystem::path("/srv/Tervalo da Loja"));
    EXPECT_EQ(PastaPadraoDeInstalacao(LerConfiguracao()), "/srv/Tervalo da Loja");
    // An empty value counts as unset, leaving no install folder.
    setenv("KORVANE_PASTA", "", 1);
    EXPECT_FALSE(LerConfiguracao().PastaDaInstalacao);
    unsetenv("KORVANE_PASTA");
    EXPECT_FALSE(LerConfiguracao().PastaDaInstalacao);
}

TEST(TConfiguracao, RegistroNaPastaDeEstado) {
    // HOME is saved so it can be restored after the cases change it.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const struct {
        const char* Estado;  // XDG_STATE_HOME; null: unset
        const char* Home;
        std::string Pasta;
    } casos[] = {
        {"/var/estado", "/home/t", "/var/estado/korvane"},
        {nullptr, "/home/t", "/home/t/.local/state/korvane"},
        {"relativo", "/home/t", "/home/t/.local/state/korvane"},
        {nullptr, "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Pasta);
        // A relative XDG_STATE_HOME is ignored in favour of HOME/.local/state. With neither
        // variable usable, the log folder is empty.
        caso.Estado ? setenv("XDG_STATE_HOME", caso.Estado, 1) : unsetenv("XDG_STATE_HOME");
        setenv("HOME", caso.Home, 1);
        EXPECT_EQ(LerConfiguracao().PastaDoRegistro, caso.Pasta);
    }
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", home.c_str(), 1);
}

TEST(TConfiguracao, CacheDaLojaComoEscrito) {
    // The cache path is kept as written, leading double slash included; an empty value stays
    // empty.
    for (const auto& [texto, pasta] : std::vector<std::pair<std::string, std::string>>{
             {"/mnt/Servidor da Loja/korvane", "/mnt/Servidor da Loja/korvane"},
             {"//servidor/korvane", "//servidor/korvane"},
             {"", ""}}) {
        SCOPED_TRACE(texto);
        setenv("KORVANE_CACHE_DA_LOJA", texto.c_str(), 1);
        EXPECT_EQ(LerConfiguracao().CacheDaLoja, pasta);
    }
    unsetenv("KORVANE_CACHE_DA_LOJA");
    EXPECT_TRUE(LerConfiguracao().CacheDaLoja.empty());
}

// One row: the variables to set, the API URL, the token the client should get, and whether a
// warning is expected.
struct TCasoDeToken {
    std::vector<std::pair<const char*, const char*>> Ambiente;
    std::string ApiUrl;
    std::string Token;  // what the client gets
    bool Aviso;
};

TEST(TConfiguracao, TokenDoAmbienteSoComHttps) {
    // Precedence runs KORVANE_GITHUB_TOKEN, then GH_TOKEN, then GITHUB_TOKEN, and an empty value
    // is skipped. The scheme is matched regardless of case. For any URL not exactly https, the
    // token is withheld, with a warning only when a token was set.
    const std::vector<TCasoDeToken> casos = {
        {{{"KORVANE_GITHUB_TOKEN", "k"}, {"GH_TOKEN", "gh"}, {"GITHUB_TOKEN", "g"}},
         "https://api.github.com",
         "k",
         false},
        {{{"KORVANE_GITHUB_TOKEN", ""}, {"GH_TOKEN", "gh"}, {"GITHUB_TOKEN", "g"}},
         "HTTPS://ghe.empresa/api/v3",
         "gh",
         false},
        {{{"GITHUB_TOKEN", "g"}}, "https://api.github.com", "g", false},
        {{{"GH_TOKEN", "gh"}}, "http://127.0.0.1:8080", "", true},
        {{{"GH_TOKEN", "gh"}}, "httpsx://h", "", true},
        {{}, "http://127.0.0.1:8080", "", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ApiUrl);
        // All three are cleared before each case so one case's token cannot leak into the next.
        for (const char* nome : {"KORVANE_GITHUB_TOKEN", "GH_TOKEN", "GITHUB_TOKEN"}) {
            unsetenv(nome);
        }
        for (const auto& [nome, valor] : caso.Ambiente) {
            setenv(nome, valor, 1);
        }
        const TConfiguracao config = LerConfiguracao();
        EXPECT_EQ(ConfigHttpDaApi(config, caso.ApiUrl).Token, caso.Token);
        EXPECT_EQ(AvisoDoTokenNaoEnviado(config, caso.ApiUrl).has_value(), caso.Aviso);
    }
    for (const char* nome : {"KORVANE_GITHUB_TOKEN", "GH_TOKEN", "GITHUB_TOKEN"}) {
        unsetenv(nome);
    }
}

}  // namespace
