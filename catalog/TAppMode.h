#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class TAppMode : std::uint8_t { amSistema, amInstaladores, amDrivers, amAddons, amComandas };

// The mode as technicians type it and every output names it: "sistema", "instaladores",
// "drivers", "addons", "comandas".
std::string_view NomeDoModo(TAppMode modo);

// The other way round; also takes "add-ons", as the tags and the window's button spell it.
std::optional<TAppMode> ModoPorNome(std::string_view nome);
