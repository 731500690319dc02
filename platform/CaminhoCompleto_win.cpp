/*
 * Resolves paths through Windows' own calls. GetFullPathNameW gives the absolute name. An opened
 * handle passed to GetFinalPathNameByHandleW gives the canonical one. Both calls start from a
 * MAX_PATH buffer and grow it to the size the call reports until the answer fits. A failure
 * returns an empty path with the system error in erro.
 */
#include "platform/CaminhoCompleto.h"

#include <windows.h>

#include <string>
#include <string_view>

std::filesystem::path CaminhoCompleto(const std::filesystem::path& caminho, std::error_code& erro) {
    erro.clear();
    std::wstring completo(MAX_PATH, L'\0');
    for (;;) {
        const DWORD tamanho = GetFullPathNameW(caminho.c_str(), static_cast<DWORD>(completo.size()),
                                               completo.data(), nullptr);
        if (tamanho == 0) {
            erro.assign(static_cast<int>(GetLastError()), std::system_category());
            return {};
        }
        // On success the call returns the length without the terminating null, so the answer fits
        // only when it is strictly below the buffer size. For example, a 300-character name in a
        // 260 buffer returns 301; the buffer is resized, and the next call returns 300.
        if (tamanho < completo.size()) {
            completo.resize(tamanho);
            return completo;
        }
        completo.resize(tamanho);  // the size it needs, its terminating null included
    }
}

std::filesystem::path CaminhoCanonico(const std::filesystem::path& caminho, std::error_code& erro) {
    erro.clear();
    // Asking for no access rights and sharing everything only queries the object without blocking
    // others. OPEN_EXISTING fails for a missing path, and FILE_FLAG_BACKUP_SEMANTICS lets a folder
    // open as well as a file.
    const HANDLE aberto =
        CreateFileW(caminho.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (aberto == INVALID_HANDLE_VALUE) {
        erro.assign(static_cast<int>(GetLastError()), std::system_category());
        return {};
    }
    std::wstring nome(MAX_PATH, L'\0');
    DWORD tamanho = 0;
    for (;;) {
        tamanho = GetFinalPathNameByHandleW(aberto, nome.data(), static_cast<DWORD>(nome.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        // As with GetFullPathNameW, a value at or above the buffer size is the size needed, so the
        // loop grows the buffer and asks again.
        if (tamanho == 0 || tamanho < nome.size()) {
            break;
        }
        nome.resize(tamanho);
    }
    if (tamanho == 0) {
        erro.assign(static_cast<int>(GetLastError()), std::system_category());
    }
    // GetLastError has already been read into erro, so closing the handle cannot replace the
    // error.
    CloseHandle(aberto);
    if (erro) {
        return {};
    }
    nome.resize(tamanho);
    // \\?\C:\x and \\?\UNC\servidor\x are written as the rest of the program names them.
    const std::wstring_view unc = L"\\\\?\\UNC\\";
    const std::wstring_view longo = L"\\\\?\\";
    // The UNC prefix is tested first because it also begins with the shorter one. For example,
    // \\?\UNC\servidor\x becomes \\servidor\x and \\?\C:\x becomes C:\x.
    if (nome.starts_with(unc)) {
        return L"\\\\" + nome.substr(unc.size());
    }
    if (nome.starts_with(longo)) {
        return nome.substr(longo.size());
    }
    return nome;
}
