#include "platform/VersaoAtual.h"

#include "platform/Executavel.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

std::string ObterVersaoAtual() {
    std::string resultado = "0.0.0.0";
    std::wstring caminho;
    try {
        caminho = CaminhoDoExecutavel().native();
    } catch (const std::exception&) {
        return resultado;
    }
    DWORD ignorado = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(caminho.c_str(), &ignorado);
    if (tamanho == 0) {
        return resultado;
    }
    std::vector<unsigned char> bloco(tamanho);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT tamanhoInfo = 0;
    if (!GetFileVersionInfoW(caminho.c_str(), 0, tamanho, bloco.data()) ||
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
