#include "platform/ConfigHttp.h"
#include "platform/TConfiguracao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TCasoDeTempo {
    std::string Texto;
    long long Ms;
};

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

struct TCasoDeToken {
    std::vector<std::pair<const char*, const char*>> Ambiente;
    std::string ApiUrl;
    std::string Token;  // what the client gets
    bool Aviso;
};

TEST(TConfiguracao, TokenDoAmbienteSoComHttps) {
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
        for (const char* nome : {"KORVANE_GITHUB_TOKEN", "GH_TOKEN", "GITHUB_TOKEN"}) {
            unsetenv(nome);
        }
        for (const auto& [nome, valor] : caso.Ambiente) {
            setenv(nome, valor, 1);
        }
        const TConfiguracao config = LerConfiguracao();
        EXPECT_EQ(ConfigHttpDoGerenciador(config, caso.ApiUrl).Token, caso.Token);
        EXPECT_EQ(AvisoDoTokenNaoEnviado(config, caso.ApiUrl).empty(), !caso.Aviso);
    }
    for (const char* nome : {"KORVANE_GITHUB_TOKEN", "GH_TOKEN", "GITHUB_TOKEN"}) {
        unsetenv(nome);
    }
}

}  // namespace
