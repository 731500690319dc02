#pragma once

#include <string_view>
#include <vector>

// Standard base64 with padding, as minisign writes it. Throws std::runtime_error on anything
// else, trailing bytes included.
std::vector<unsigned char> DecodificarBase64(std::string_view texto);
