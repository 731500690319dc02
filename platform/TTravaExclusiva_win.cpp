/*
 * Windows side of the exclusive lock. One handle, opened with delete-on-close, holds a lock on the
 * file's first byte. Closing that handle in the destructor releases the lock and, as the last
 * handle, removes the file. Tentar returns null when another holder refuses either the open or the
 * lock, and throws on any other failure.
 */
#include "platform/TTravaExclusiva.h"

#include <windows.h>

#include <system_error>

struct TTravaExclusiva::TImpl {
    HANDLE Arquivo;
};

TTravaExclusiva::TTravaExclusiva(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}

TTravaExclusiva::~TTravaExclusiva() {
    CloseHandle(FImpl->Arquivo);  // releases the lock and, the last handle gone, the file
}

std::unique_ptr<TTravaExclusiva> TTravaExclusiva::Tentar(const std::filesystem::path& arquivo) {
    // OPEN_ALWAYS opens or creates the file, and FILE_FLAG_OPEN_REPARSE_POINT opens a link itself
    // rather than its target.
    const HANDLE handle = CreateFileW(
        arquivo.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD erro = GetLastError();
        // A holder closing its handle leaves the file pending deletion for a moment.
        if (erro == ERROR_ACCESS_DENIED || erro == ERROR_SHARING_VIOLATION) {
            return nullptr;
        }
        throw std::system_error(static_cast<int>(erro), std::system_category());
    }
    OVERLAPPED inicio{};
    // Locks one byte at offset 0 and fails at once instead of waiting.
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &inicio)) {
        const DWORD erro = GetLastError();
        CloseHandle(handle);
        if (erro == ERROR_LOCK_VIOLATION || erro == ERROR_IO_PENDING) {
            return nullptr;
        }
        throw std::system_error(static_cast<int>(erro), std::system_category());
    }
    return std::unique_ptr<TTravaExclusiva>(
        new TTravaExclusiva(std::make_unique<TImpl>(TImpl{handle})));
}
