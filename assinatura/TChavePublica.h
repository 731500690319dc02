#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One minisign public key: the id that signatures name, and the Ed25519 key.
struct TChavePublica {
    std::array<unsigned char, 8> Id{};
    std::array<unsigned char, 32> Chave{};
};

using TChavesPublicas = std::vector<TChavePublica>;

// The base64 line of a minisign.pub file. Throws std::runtime_error when it is not one.
TChavePublica LerChavePublica(std::string_view base64);

TChavesPublicas LerChavesPublicas(const std::vector<std::string>& linhas);
