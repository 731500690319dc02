#pragma once

#include "catalog/TAppMode.h"

#include <optional>
#include <string_view>

// The name --mode takes and every output prints: "sistema", "drivers", "addons"…
std::string_view NomeNoCli(TAppMode modo);

// Also takes "add-ons", as the tags and the window's button spell it.
std::optional<TAppMode> ModoDoCli(std::string_view nome);
