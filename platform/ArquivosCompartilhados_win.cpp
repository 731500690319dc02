/*
 * Windows forms of the shared-folder operations. Errors come back as system_category codes, which
 * CausaDoSistema maps on Windows, except an existing destination, which is turned into the
 * portable file_exists so callers compare it one way.
 */
#include "platform/ArquivosCompartilhados.h"

#include "platform/CaminhoUtf8.h"

#include <windows.h>

#include <iterator>

namespace {

std::error_code UltimoErro() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

}  // namespace

std::error_code MoverSemSobrescrever(const std::filesystem::path& origem,
                                     const std::filesystem::path& destino) {
    // Without MOVEFILE_REPLACE_EXISTING the server refuses an existing name in the same step.
    if (MoveFileExW(origem.c_str(), destino.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    const DWORD erro = GetLastError();
    // Both codes mean the name is taken, and both become std::errc::file_exists as the header
    // promises.
    if (erro == ERROR_ALREADY_EXISTS || erro == ERROR_FILE_EXISTS) {
        return std::make_error_code(std::errc::file_exists);
    }
    return {static_cast<int>(erro), std::system_category()};
}

// FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
std::error_code MarcarComoUsado(const std::filesystem::path& caminho) {
    // FILE_FLAG_OPEN_REPARSE_POINT: a link or junction at the name is touched itself.
    HANDLE arquivo =
        CreateFileW(caminho.c_str(), FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) {
        return UltimoErro();
    }
    // The time is taken as UTC FILETIME. Only the last-write argument is given, so the creation
    // and access times stay as they were.
    FILETIME agora;
    GetSystemTimeAsFileTime(&agora);
    std::error_code erro;
    if (!SetFileTime(arquivo, nullptr, nullptr, &agora)) {
        erro = UltimoErro();
    }
    // The handle is closed whether or not SetFileTime succeeded, and the error, if any, is kept.
    CloseHandle(arquivo);
    return erro;
}

std::string NomeDoComputador() {
    wchar_t nome[MAX_COMPUTERNAME_LENGTH + 64] = {};
    DWORD tamanho = static_cast<DWORD>(std::size(nome));
    // On success tamanho holds the characters written, without the terminating zero. A call that
    // fails, or a name that comes back empty, gives "?".
    if (!GetComputerNameExW(ComputerNameDnsHostname, nome, &tamanho) || tamanho == 0) {
        return "?";
    }
    return Utf8DeCaminho(std::filesystem::path(std::wstring(nome, tamanho)));
}
