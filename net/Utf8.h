#pragma once

#include <string>
#include <string_view>

// Replaces each maximal ill-formed subpart with U+FFFD, the way browsers decode.
std::string CorrigirUtf8(std::string_view bytes);
