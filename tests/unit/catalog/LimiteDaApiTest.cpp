/*
 * Tests which API refusals FalhaDoLimiteDaApi turns into a rate-limit line, and what time that
 * line gives. Only a 403 with no requests remaining, or a 429 with a numeric retry-after, yields
 * text. A release instant that is missing, zero or too large for the clock gives the "try later"
 * ending, and a release on a later day adds the date. The fixture pins TZ to UTC so the hours
 * compare the same on any machine.
 */
#include "catalog/LimiteDaApi.h"

#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using TCabecalhos = std::vector<std::pair<std::string, std::string>>;

// 2026-12-16 13:00:00 UTC.
const auto kAgora = std::chrono::system_clock::time_point(std::chrono::seconds(1797426000));
const std::string kInicio = "O limite de consultas por hora do GitHub foi atingido";

class LimiteDaApi : public ::testing::Test {
protected:
    // Local time is the machine's; the expected hours below are UTC.
    void SetUp() override {
        // The previous TZ is saved so TearDown can restore exactly what was there, or unset it if
        // there was none. tzset makes the C time functions reread the variable.
        const char* tz = std::getenv("TZ");
        FTzAntes = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        FTzAntes ? setenv("TZ", FTzAntes->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> FTzAntes;
};

TEST_F(LimiteDaApi, LinhaSoQuandoORecusoMostraOLimite) {
    const struct {
        const char* Nome;
        long Status;
        TCabecalhos Cabecalhos;
        std::string Linha;
    } casos[] = {
        {"limite por hora",
         403,
         {{"x-ratelimit-remaining", "0"}, {"x-ratelimit-reset", "1797428530"}},
         kInicio + "; ele é liberado às 13:42 (hora deste computador)."},
        {"liberado amanhã",
         403,
         {{"x-ratelimit-remaining", "0"}, {"x-ratelimit-reset", "1797465900"}},
         kInicio + "; ele é liberado às 00:05 de 17/12/2026 (hora deste computador)."},
        {"429 com retry-after",
         429,
         {{"retry-after", "120"}},
         kInicio + "; ele é liberado às 13:02 (hora deste computador)."},
        {"sem instante de liberação",
         403,
         {{"x-ratelimit-remaining", "0"}},
         kInicio + "; tente novamente mais tarde."},
        {"403 de permissão, com limite sobrando",
         403,
         {{"x-ratelimit-remaining", "59"}, {"x-ratelimit-reset", "1797428530"}},
         ""},
        {"limite esgotado mas status 500", 500, {{"x-ratelimit-remaining", "0"}}, ""},
        {"retry-after que não é número", 429, {{"retry-after", "amanhã"}}, ""},
        {"retry-after enorme",
         429,
         {{"retry-after", "99999999999"}},
         kInicio + "; tente novamente mais tarde."},
        {"reset enorme",
         403,
         {{"x-ratelimit-remaining", "0"}, {"x-ratelimit-reset", "99999999999"}},
         kInicio + "; tente novamente mais tarde."},
        {"reset na época, que não é instante algum",
         403,
         {{"x-ratelimit-remaining", "0"}, {"x-ratelimit-reset", "0"}},
         kInicio + "; tente novamente mais tarde."},
        {"reset no máximo de 64 bits",
         403,
         {{"x-ratelimit-remaining", "0"}, {"x-ratelimit-reset", "9223372036854775807"}},
         kInicio + "; tente novamente mais tarde."},
    };
    // Worked cases: reset 1797428530 is 2530 s after kAgora, which is 42 min 10 s, so the line
    // says 13:42. Reset 1797465900 is 39900 s later, 11 h 05 min, past midnight, so it says 00:05
    // with the date. retry-after 120 adds 2 min, giving 13:02. A non-numeric retry-after gives no
    // line at all, unlike a numeric one that is too large.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        THttpResposta resposta;
        resposta.StatusCode = caso.Status;
        resposta.Cabecalhos = caso.Cabecalhos;
        const auto falha = FalhaDoLimiteDaApi(resposta, kAgora);
        EXPECT_EQ(falha ? TextoDaFalha(*falha) : std::string(), caso.Linha);
    }
}

}  // namespace
