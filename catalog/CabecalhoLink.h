#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a page's Link header says of the pages after it.
struct TPaginasSeguintes {
    bool HaProxima = false;           // rel="next"
    std::optional<int> UltimaPagina;  // the page= of rel="last"
};

// Nothing when the header is missing; the addresses themselves are not used, since GitHub
// names the repository there by number.
std::optional<TPaginasSeguintes> LerCabecalhoLink(const std::optional<std::string>& valor);
