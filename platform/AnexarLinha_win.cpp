#include "platform/AnexarLinha.h"

#include <windows.h>

namespace {

bool EhArquivoComum(HANDLE arquivo) {
    BY_HANDLE_FILE_INFORMATION informacao{};
    return GetFileType(arquivo) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(arquivo, &informacao) &&
           (informacao.dwFileAttributes &
            (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace

bool AnexarLinha(const std::filesystem::path& arquivo, std::string_view linha) {
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write lands at the end, whoever else has
    // the file open; FILE_READ_ATTRIBUTES for the check of what was opened.
    // FILE_FLAG_OPEN_REPARSE_POINT: a link or junction at the name is opened itself, and then
    // refused, instead of being followed.
    const HANDLE arquivoAberto =
        CreateFileW(arquivo.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (arquivoAberto == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD escritos = 0;
    const bool escrita = EhArquivoComum(arquivoAberto) &&
                         WriteFile(arquivoAberto, linha.data(), static_cast<DWORD>(linha.size()),
                                   &escritos, nullptr) &&
                         escritos == linha.size();
    CloseHandle(arquivoAberto);
    return escrita;
}
