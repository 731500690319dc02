#include "catalog/TAppMode.h"

std::string_view NomeDoModo(TAppMode modo) {
    switch (modo) {
        case TAppMode::amSistema:
            return "amSistema";
        case TAppMode::amInstaladores:
            return "amInstaladores";
        case TAppMode::amDrivers:
            return "amDrivers";
        case TAppMode::amAddons:
            return "amAddons";
        case TAppMode::amComandas:
            return "amComandas";
    }
    return "amSistema";
}
