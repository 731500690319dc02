// Three version texts, one per line: the comparison must be a consistent order, or sorting
// the catalogue is undefined.
#include "catalog/RegrasDeVersao.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int Sinal(std::int64_t valor) {
    return (valor > 0) - (valor < 0);
}

void Exigir(bool condicao) {
    if (!condicao) {
        std::abort();
    }
}

std::string_view Linha(std::string_view& resto) {
    const auto fim = resto.find('\n');
    const std::string_view linha = resto.substr(0, fim);
    resto = fim == std::string_view::npos ? std::string_view() : resto.substr(fim + 1);
    return linha;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::string_view resto(reinterpret_cast<const char*>(dados), tamanho);
    const std::string_view a = Linha(resto);
    const std::string_view b = Linha(resto);
    const std::string_view c = resto;

    const int ab = Sinal(CompararVersoes(a, b));
    const int bc = Sinal(CompararVersoes(b, c));
    const int ac = Sinal(CompararVersoes(a, c));
    Exigir(CompararVersoes(a, a) == 0);
    Exigir(ab == -Sinal(CompararVersoes(b, a)));
    if (ab <= 0 && bc <= 0) {
        Exigir(ac <= 0);
    }
    if (ab == 0 && bc == 0) {
        Exigir(ac == 0);
    }
    // The tag rules take any text too.
    ModoDaTag(a);
    EhBuildDoGerenciador(a);
    Exigir(CompararVersoes(ExtrairVersaoDaTag(a), ExtrairVersaoDaTag(a)) == 0);
    return 0;
}
