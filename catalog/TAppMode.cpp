#include "catalog/TAppMode.h"

namespace {

struct TNomeDoModo {
    std::string_view Nome;
    TAppMode Modo;
};

constexpr TNomeDoModo kModos[] = {
    {"sistema", TAppMode::amSistema},   {"instaladores", TAppMode::amInstaladores},
    {"drivers", TAppMode::amDrivers},   {"addons", TAppMode::amAddons},
    {"comandas", TAppMode::amComandas},
};

}  // namespace

std::string_view NomeDoModo(TAppMode modo) {
    for (const TNomeDoModo& nome : kModos) {
        if (nome.Modo == modo) {
            return nome.Nome;
        }
    }
    return {};
}

std::optional<TAppMode> ModoPorNome(std::string_view nome) {
    if (nome == "add-ons") {
        return TAppMode::amAddons;
    }
    for (const TNomeDoModo& modo : kModos) {
        if (modo.Nome == nome) {
            return modo.Modo;
        }
    }
    return std::nullopt;
}
