#include "platform/VersaoAtual.h"

// Elsewhere than Windows the build stamps its project version in.
std::string ObterVersaoAtual() {
    return KORVANE_VERSAO;
}

std::optional<std::string> VersaoDoArquivo(const std::filesystem::path&) {
    return std::nullopt;
}
