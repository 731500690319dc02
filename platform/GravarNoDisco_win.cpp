#include "platform/GravarNoDisco.h"

#include <windows.h>

std::error_code GravarNoDisco(const std::filesystem::path& arquivo) {
    // FlushFileBuffers needs a handle that may write.
    const HANDLE handle = CreateFileW(arquivo.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {static_cast<int>(GetLastError()), std::system_category()};
    }
    std::error_code erro;
    if (!FlushFileBuffers(handle)) {
        erro.assign(static_cast<int>(GetLastError()), std::system_category());
    }
    CloseHandle(handle);
    return erro;
}

// Windows' lazy writer already writes a file's dirty pages back within about a second.
void ComecarAGravarNoDisco(const std::filesystem::path&, std::int64_t, std::int64_t) {}
