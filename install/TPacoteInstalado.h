#pragma once

#include <filesystem>
#include <optional>

// What a package installation wrote where.
struct TPacoteInstalado {
    std::filesystem::path Pacote;  // the downloaded package, kept in the temporary folder
    std::filesystem::path Pasta;
    // The replaced executable's new name; none when there was nothing to replace.
    std::optional<std::filesystem::path> CopiaDeSeguranca;
};
