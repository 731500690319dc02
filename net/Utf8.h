#pragma once

#include <string>

// Replaces each maximal ill-formed subpart with U+FFFD, the way browsers decode. Valid text,
// the usual case, comes back as it went in, without a copy.
std::string CorrigirUtf8(std::string bytes);
