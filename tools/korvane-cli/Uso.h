#pragma once

#include <string>
#include <string_view>

// The usage of one command, or of them all when comando is none of them.
std::string TextoDeUso(std::string_view comando = {});
