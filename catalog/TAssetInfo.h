#pragma once

#include <cstdint>
#include <string>

struct TAssetInfo {
    std::string Nome;
    std::string Url;
    std::int64_t Size = 0;  // as published; never used for decisions
    std::string Digest;     // e.g. "sha256:<64 hex>"; empty when not published
    // The file's minisign signature, published as the asset "<Nome>.minisig"; empty when none.
    std::string UrlDaAssinatura{};
    // The release it was published in, which its signature's trusted comment must name.
    std::string Tag{};
};
