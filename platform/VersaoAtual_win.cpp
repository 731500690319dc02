#include "VersaoAtual.h"

#include <windows.h>

#include <cstdio>
#include <vector>

std::string ObterVersaoAtual() {
    std::string resultado = "0.0.0.0";
    wchar_t caminho[MAX_PATH * 4];
    const DWORD tamanhoCaminho = GetModuleFileNameW(nullptr, caminho, MAX_PATH * 4);
    if (tamanhoCaminho == 0 || tamanhoCaminho >= MAX_PATH * 4) {
        return resultado;
    }
    DWORD ignorado = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(caminho, &ignorado);
    if (tamanho == 0) {
        return resultado;
    }
    std::vector<unsigned char> bloco(tamanho);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT tamanhoInfo = 0;
    if (!GetFileVersionInfoW(caminho, 0, tamanho, bloco.data()) ||
        !VerQueryValueW(bloco.data(), L"\\", reinterpret_cast<void**>(&info), &tamanhoInfo) ||
        info == nullptr) {
        return resultado;
    }
    char texto[64];
    std::snprintf(texto, sizeof texto, "%u.%u.%u.%u", HIWORD(info->dwFileVersionMS),
                  LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                  LOWORD(info->dwFileVersionLS));
    return texto;
}
