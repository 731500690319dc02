#include "install/TFiltroDeProgresso.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The events it lets through are the ones that move the window's percent: halves round to
// even, so 5 and 25 of 1000 bring nothing new, 15 does.
TEST(TFiltroDeProgresso, SoPassaUmPorcentoInteiroNovo) {
    TFiltroDeProgresso filtro;
    const struct {
        std::int64_t Total;
        std::int64_t Lidos;
        bool Passa;
    } passos[] = {
        {1000, 0, true},  {1000, 4, false},  {1000, 5, false},   {1000, 6, true},
        {1000, 15, true}, {1000, 25, false}, {1000, 1000, true}, {1000, 1000, false},
        {-1, 500, false}, {0, 500, false},   {1000, 2000, true},
    };
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.Lidos);
        EXPECT_EQ(filtro.Passa(passo.Total, passo.Lidos), passo.Passa);
    }
    filtro.Reiniciar();
    EXPECT_TRUE(filtro.Passa(1000, 0));
}

}  // namespace
