#include "platform/AnexarLinha.h"

#include <windows.h>

bool AnexarLinha(const std::filesystem::path& arquivo, std::string_view linha) {
    // FILE_APPEND_DATA alone: every write lands at the end, whoever else has the file open.
    const HANDLE arquivoAberto = CreateFileW(arquivo.c_str(), FILE_APPEND_DATA,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (arquivoAberto == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD escritos = 0;
    const BOOL ok = WriteFile(arquivoAberto, linha.data(), static_cast<DWORD>(linha.size()),
                              &escritos, nullptr);
    CloseHandle(arquivoAberto);
    return ok && escritos == linha.size();
}
