#include "platform/ArquivoEmUso.h"

#include <windows.h>

bool ArquivoEmUso(const std::filesystem::path& arquivo) {
    // No sharing at all: a running program, or anything else that has it open, makes it fail.
    const HANDLE handle = CreateFileW(arquivo.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(handle);
    return false;
}
