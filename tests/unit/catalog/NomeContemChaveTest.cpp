/*
 * Checks that NomeContemChave finds a key anywhere in a file name while ignoring the case of Latin
 * letters, accented ones included: accents still tell letters apart, a stray invalid byte spoils
 * only itself, and an empty key is found in any name.
 */
#include "catalog/NomeContemChave.h"

#include <gtest/gtest.h>

namespace {

TEST(NomeContemChave, IgnoraACaixaDasLetrasLatinas) {
    const struct {
        const char* Nome;
        const char* Chave;
        bool Contem;
    } casos[] = {
        {"TemplatesPlus.zip", "Templates", true},
        {"templates.zip", "TEMPLATES", true},
        {"MÓDULO-AÇÃO.zip", "Módulo-Ação", true},
        {"ŁÓDŹ.zip", "łódź", true},
        {"Modelos.zip", "Templates", false},
        {"Acao.zip", "Ação", false},         // accents still count
        {"driver\xFF.zip", "DRIVER", true},  // a stray byte spoils only itself
        {"x.zip", "", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        EXPECT_EQ(NomeContemChave(caso.Nome, caso.Chave), caso.Contem);
    }
}

}  // namespace
