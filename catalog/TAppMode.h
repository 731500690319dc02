#pragma once

#include <cstdint>
#include <string_view>

enum class TAppMode : std::uint8_t { amSistema, amInstaladores, amDrivers, amAddons, amComandas };

// The enumerator's own name, e.g. "amDrivers"; the CLI's JSON uses it.
std::string_view NomeDoModo(TAppMode modo);
