#include "platform/TConfiguracao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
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

}  // namespace
