#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct THttpResposta {
    long StatusCode = 0;
    std::string StatusText;
    std::string Body;  // filled by THttpClient::Get (UTF-8) and GetBytes (as it came)
    // The final response's header fields in arrival order, names in lower case.
    std::vector<std::pair<std::string, std::string>> Cabecalhos;

    // The first field with that name (given in lower case).
    std::optional<std::string> Cabecalho(std::string_view nome) const {
        for (const auto& [campo, valor] : Cabecalhos) {
            if (campo == nome) {
                return valor;
            }
        }
        return std::nullopt;
    }
};
