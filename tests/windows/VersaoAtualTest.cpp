#include "platform/VersaoAtual.h"

#include <gtest/gtest.h>

// Built twice: with a version resource and without one.
TEST(VersaoAtual, VemDoRecursoDeVersaoDoExecutavel) {
    EXPECT_EQ(ObterVersaoAtual(), VERSAO_ESPERADA);
}
