#include "tools/korvane-cli/OpcoesDeTransferencia.h"

#include "install/Caminhos.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

std::optional<TAppMode> ModoPorNome(std::string_view nome, std::initializer_list<TAppMode> modos) {
    for (const TNomeDoModo& modo : kModos) {
        if (modo.Nome == nome && std::find(modos.begin(), modos.end(), modo.Modo) != modos.end()) {
            return modo.Modo;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TOpcoesDeTransferencia> LerOpcoesDeTransferencia(
    const std::vector<std::string>& argumentos, std::initializer_list<TAppMode> modos,
    bool comChaves, std::string apiUrl) {
    TOpcoesDeTransferencia opcoes;
    opcoes.ApiUrl = std::move(apiUrl);
    bool temModo = false;
    bool temPasta = false;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcao = argumentos[i];
        if (opcao == "--json") {
            opcoes.Json = true;
            continue;
        }
        if (opcao == "--match" && comChaves) {
            // Every value up to the next option.
            while (i + 1 < argumentos.size() && !argumentos[i + 1].starts_with("--")) {
                // An empty key is in every name: it would tick every file.
                if (argumentos[++i].empty()) {
                    return std::nullopt;
                }
                opcoes.Chaves.push_back(argumentos[i]);
            }
            if (opcoes.Chaves.empty()) {
                return std::nullopt;
            }
            continue;
        }
        if (i + 1 >= argumentos.size()) {
            return std::nullopt;
        }
        const std::string& valor = argumentos[++i];
        if (opcao == "--mode") {
            const auto modo = ModoPorNome(valor, modos);
            if (!modo) {
                return std::nullopt;
            }
            opcoes.Modo = *modo;
            opcoes.NomeDoModo = valor;
            temModo = true;
        } else if (opcao == "--tag") {
            opcoes.Tag = valor;
        } else if (opcao == "--folder" && !valor.empty()) {
            opcoes.Pasta = CaminhoDeUtf8(valor);
            temPasta = true;
        } else if (opcao == "--api-url") {
            opcoes.ApiUrl = valor;
        } else {
            return std::nullopt;
        }
    }
    if (!temModo || !temPasta || (comChaves && opcoes.Chaves.empty())) {
        return std::nullopt;
    }
    return opcoes;
}
