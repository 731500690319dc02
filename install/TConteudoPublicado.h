#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the release list says about a file's bytes.
struct TConteudoPublicado {
    std::string Digest;                     // e.g. "sha256:<64 hex>"; other kinds are not checked
    std::optional<std::int64_t> Tamanho{};  // size in bytes, checked when there is no SHA-256
};
