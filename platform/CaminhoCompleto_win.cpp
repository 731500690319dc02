#include "platform/CaminhoCompleto.h"

#include <windows.h>

#include <string>

std::filesystem::path CaminhoCompleto(const std::filesystem::path& caminho,
                                      std::error_code& erro) {
    erro.clear();
    std::wstring completo(MAX_PATH, L'\0');
    for (;;) {
        const DWORD tamanho = GetFullPathNameW(caminho.c_str(), static_cast<DWORD>(completo.size()),
                                               completo.data(), nullptr);
        if (tamanho == 0) {
            erro.assign(static_cast<int>(GetLastError()), std::system_category());
            return {};
        }
        if (tamanho < completo.size()) {
            completo.resize(tamanho);
            return completo;
        }
        completo.resize(tamanho);  // the size it needs, its terminating null included
    }
}
