#include "platform/VersaoAtual.h"

#include "platform/Executavel.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

std::optional<std::string> VersaoDoArquivo(const std::filesystem::path& arquivo) {
    const std::wstring& caminho = arquivo.native();
    DWORD ignorado = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(caminho.c_str(), &ignorado);
    if (tamanho == 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bloco(tamanho);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT tamanhoInfo = 0;
    if (!GetFileVersionInfoW(caminho.c_str(), 0, tamanho, bloco.data()) ||
        !VerQueryValueW(bloco.data(), L"\\", reinterpret_cast<void**>(&info), &tamanhoInfo) ||
        info == nullptr) {
        return std::nullopt;
    }
    char texto[64];
    std::snprintf(texto, sizeof texto, "%u.%u.%u.%u", HIWORD(info->dwFileVersionMS),
                  LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                  LOWORD(info->dwFileVersionLS));
    return std::string(texto);
}

std::string ObterVersaoAtual() {
    try {
        return VersaoDoArquivo(CaminhoDoExecutavel()).value_or("0.0.0.0");
    } catch (const std::exception&) {
        return "0.0.0.0";
    }
}
