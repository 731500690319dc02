#include "platform/TArquivoProprio.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <ext/stdio_filebuf.h>

struct TArquivoProprio::TImpl {
    TImpl(HANDLE arquivo, int fd)
        : Arquivo(arquivo), Buffer(fd, std::ios::out | std::ios::binary), Saida(&Buffer) {}

    HANDLE Arquivo;                         // owned by the descriptor
    __gnu_cxx::stdio_filebuf<char> Buffer;  // closes the descriptor and so the handle
    std::ostream Saida;
};

namespace {

std::error_code UltimoErro() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

bool SoUmNomeComum(HANDLE arquivo) {
    BY_HANDLE_FILE_INFORMATION informacao{};
    return GetFileInformationByHandle(arquivo, &informacao) &&
           (informacao.dwFileAttributes &
            (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
           informacao.nNumberOfLinks == 1;
}

// FILE_FLAG_OPEN_REPARSE_POINT: a link or junction at the name is opened itself, and then
// refused, instead of being followed.
HANDLE Abrir(const std::filesystem::path& arquivo, DWORD disposicao) {
    return CreateFileW(arquivo.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposicao,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

TArquivoProprio::TArquivoProprio(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}
TArquivoProprio::~TArquivoProprio() = default;

namespace {

std::unique_ptr<TArquivoProprio::TImpl> Envolver(HANDLE arquivo) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(arquivo), _O_BINARY | _O_WRONLY);
    if (fd < 0) {
        CloseHandle(arquivo);
        throw std::system_error(std::make_error_code(std::errc::too_many_files_open));
    }
    return std::make_unique<TArquivoProprio::TImpl>(arquivo, fd);
}

}  // namespace

std::unique_ptr<TArquivoProprio> TArquivoProprio::Criar(const std::filesystem::path& arquivo) {
    const HANDLE handle = Abrir(arquivo, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::system_error(UltimoErro());
    }
    return std::unique_ptr<TArquivoProprio>(new TArquivoProprio(Envolver(handle)));
}

std::unique_ptr<TArquivoProprio> TArquivoProprio::Reabrir(const std::filesystem::path& arquivo) {
    const HANDLE handle = Abrir(arquivo, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    LARGE_INTEGER zero{};
    if (!SoUmNomeComum(handle) || !SetFilePointerEx(handle, zero, nullptr, FILE_END)) {
        CloseHandle(handle);
        return nullptr;
    }
    return std::unique_ptr<TArquivoProprio>(new TArquivoProprio(Envolver(handle)));
}

std::ostream& TArquivoProprio::Saida() {
    return FImpl->Saida;
}

std::error_code TArquivoProprio::Cortar(std::uintmax_t tamanho) {
    FImpl->Saida.flush();
    LARGE_INTEGER posicao{};
    posicao.QuadPart = static_cast<LONGLONG>(tamanho);
    if (!SetFilePointerEx(FImpl->Arquivo, posicao, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(FImpl->Arquivo)) {
        return UltimoErro();
    }
    FImpl->Saida.seekp(static_cast<std::streamoff>(tamanho));
    return FImpl->Saida ? std::error_code() : std::make_error_code(std::errc::io_error);
}

std::error_code TArquivoProprio::GravarNoDisco() {
    if (!FImpl->Saida.flush()) {
        return std::make_error_code(std::errc::io_error);
    }
    if (!FlushFileBuffers(FImpl->Arquivo)) {
        return UltimoErro();
    }
    return {};
}

bool TArquivoProprio::EstaEm(const std::filesystem::path& arquivo) const {
    const HANDLE nomeado =
        CreateFileW(arquivo.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (nomeado == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION deste{};
    BY_HANDLE_FILE_INFORMATION doNome{};
    const bool mesmo = GetFileInformationByHandle(FImpl->Arquivo, &deste) &&
                       GetFileInformationByHandle(nomeado, &doNome) &&
                       deste.dwVolumeSerialNumber == doNome.dwVolumeSerialNumber &&
                       deste.nFileIndexHigh == doNome.nFileIndexHigh &&
                       deste.nFileIndexLow == doNome.nFileIndexLow && doNome.nNumberOfLinks == 1;
    CloseHandle(nomeado);
    return mesmo;
}
