#pragma once

#include "catalog/TAppMode.h"
#include "catalog/TReleaseInfo.h"
#include "net/TextoAscii.h"  // MinusculasAscii: tags and file names are compared this way

#include <cstdint>
#include <string>
#include <string_view>

TAppMode ModoDaTag(std::string_view tag);
bool EhBuildDoGerenciador(std::string_view tag);
std::string ExtrairVersaoDaTag(std::string_view tag);

// Positive when a is newer, negative when b is newer, 0 when equal: the difference of the
// first differing component.
std::int64_t CompararVersoes(std::string_view a, std::string_view b);
