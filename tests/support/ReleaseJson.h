#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TArquivoJson {
    std::string Nome;
    std::string Url;
    std::int64_t Tamanho = 0;
    std::optional<std::string> Digest;  // e.g. "sha256:…"; null when absent
};

// One release object as the API sends it; a missing body becomes null.
std::string ReleaseJson(std::string_view tag, std::optional<std::string_view> corpo,
                        const std::vector<TArquivoJson>& assets = {});
