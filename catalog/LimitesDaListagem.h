#pragma once

#include <cstddef>

// How much of the release list is read, from the service or from a saved copy.
inline constexpr int kUltimaPagina = 10;

// GitHub keeps a release's notes under 125 000 characters, so 100 releases with long notes
// and their files stay well below this; reading a page takes about twice its size.
inline constexpr std::size_t kLimiteDaPagina = 32u << 20;
