#pragma once

#include <cstdint>
#include <limits>

// How far the shop's cache may grow: at most TamanhoMaximo bytes of entries, and never past
// LivreMinimo bytes left free on its disk. The defaults bound nothing.
struct TLimiteDaLoja {
    std::uint64_t TamanhoMaximo = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t LivreMinimo = 0;
};

// A cache leaves its disk at least this much free, for whatever else the disk holds.
inline constexpr std::uint64_t kLivreMinimoNaLoja = std::uint64_t{1} << 30;
