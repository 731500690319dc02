#include "catalog/TextoJson.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

// Blocks of eight are skipped whole and a block with an escape is entered at its first: each
// character at each place of a text longer than two blocks, also with a space after it, which a
// control character's borrow may mark too.
TEST(TextoJsonTest, EscapaEmQualquerPosicaoDoBloco) {
    const std::pair<char, std::string> casos[] = {
        {'"', R"(\")"},      {'\\', R"(\\)"},       {'\n', R"(\n)"},
        {'\0', R"(\u0000)"}, {'\x1f', R"(\u001f)"}, {' ', " "},
        {'!', "!"},          {'\x7f', "\x7f"},      {'\xff', "\xff"},
    };
    for (const auto& [caractere, escape] : casos) {
        for (std::size_t posicao = 0; posicao < 17; ++posicao) {
            for (const bool espacoDepois : {false, true}) {
                std::string texto(17, 'a');
                texto[posicao] = caractere;
                std::string depois = texto.substr(posicao + 1);
                if (espacoDepois && !depois.empty()) {
                    depois[0] = ' ';
                    texto[posicao + 1] = ' ';
                }
                EXPECT_EQ(TextoJson(texto), '"' + texto.substr(0, posicao) + escape + depois + '"')
                    << ::testing::PrintToString(texto);
            }
        }
    }
}

}  // namespace
