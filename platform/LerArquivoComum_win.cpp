/*
 * Opens one handle without following reparse points, then lets its attributes and type decide
 * whether it is read. The checks and the bytes therefore come from the same object. TAlca closes
 * the handle on every return.
 */
#include "platform/LerArquivoComum.h"

#include <windows.h>

#include <algorithm>

namespace {

struct TAlca {
    HANDLE Arquivo;
    ~TAlca() {
        if (Arquivo != INVALID_HANDLE_VALUE) {
            CloseHandle(Arquivo);
        }
    }
};

}  // namespace

std::optional<std::string> LerArquivoComum(const std::filesystem::path& arquivo,
                                           std::size_t limite) {
    // FILE_FLAG_OPEN_REPARSE_POINT: a link or junction is opened itself and then refused; a
    // folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
    const TAlca alca{CreateFileW(
        arquivo.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    BY_HANDLE_FILE_INFORMATION informacao{};
    if (alca.Arquivo == INVALID_HANDLE_VALUE ||
        !GetFileInformationByHandle(alca.Arquivo, &informacao) ||
        (informacao.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) !=
            0 ||
        GetFileType(alca.Arquivo) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    // No size is checked before reading. Asking for limite + 1 bytes lets a longer file be refused
    // by lidos > limite instead of being read short.
    std::string bytes(limite + 1, '\0');
    std::size_t lidos = 0;
    while (lidos < bytes.size()) {
        // Each ReadFile asks for at most 1 MiB, which also keeps the request within a DWORD.
        const DWORD pedido =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - lidos, 1 << 20));
        DWORD agora = 0;
        if (!ReadFile(alca.Arquivo, bytes.data() + lidos, pedido, &agora, nullptr)) {
            return std::nullopt;
        }
        if (agora == 0) {
            break;
        }
        lidos += agora;
    }
    if (lidos > limite) {
        return std::nullopt;
    }
    bytes.resize(lidos);
    return bytes;
}
