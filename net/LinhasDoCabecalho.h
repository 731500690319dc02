#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

std::string_view Aparar(std::string_view texto);

struct TLinhaDeStatus {
    long Codigo = 0;
    std::string Frase;
};

// "HTTP/1.1 200 OK", or "HTTP/2 200" with no phrase at all.
TLinhaDeStatus LerLinhaDeStatus(std::string_view linha);

// "Name: value" with the name in lower case; nothing for a line without a colon.
std::optional<std::pair<std::string, std::string>> LerCampo(std::string_view linha);

// -1 for anything but a positive number, so callers need not tell "unknown" from "empty".
std::int64_t LerTamanho(std::string_view valor);
