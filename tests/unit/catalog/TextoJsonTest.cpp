#include "catalog/TextoJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextoJsonTest, EscapaSoOQueOJsonExige) {
    const struct {
        std::string Entrada;
        std::string Esperado;
    } casos[] = {
        {"", R"("")"},
        {"Versão 1.2 — notas", R"("Versão 1.2 — notas")"},
        {"\"aspas\" e \\barra\\", R"("\"aspas\" e \\barra\\")"},
        {"linha\r\nnova\tcoluna", R"("linha\r\nnova\tcoluna")"},
        {std::string("\x01meio\0fim\x1f", 10), R"("\u0001meio\u0000fim\u001f")"},
        {"\n", R"("\n")"},
        {"\x7f", "\"\x7f\""},
        {"notas longas, é \"assim\" mesmo\x1f e fim",
         R"("notas longas, é \"assim\" mesmo\u001f e fim")"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(TextoJson(caso.Entrada), caso.Esperado) << ::testing::PrintToString(caso.Entrada);
    }
}

}  // namespace
