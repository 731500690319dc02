/*
 * Hands both path queries straight to std::filesystem's absolute and canonical, reporting any
 * failure through erro.
 */
#include "platform/CaminhoCompleto.h"

std::filesystem::path CaminhoCompleto(const std::filesystem::path& caminho, std::error_code& erro) {
    return std::filesystem::absolute(caminho, erro);
}

std::filesystem::path CaminhoCanonico(const std::filesystem::path& caminho, std::error_code& erro) {
    return std::filesystem::canonical(caminho, erro);
}
