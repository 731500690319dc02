#pragma once

#include <string>
#include <string_view>

// The text as a JSON string literal, quotes included.
std::string TextoJson(std::string_view texto);
