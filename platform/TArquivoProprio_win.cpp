/*
 * Windows TArquivoProprio: a CreateFileW handle opened with FILE_FLAG_OPEN_REPARSE_POINT and
 * read-only sharing, turned into a CRT descriptor, a stdio_filebuf and an ostream. Comum refuses
 * reparse points, folders and, with umNome, extra hard links. LerEm reads at offsets with
 * OVERLAPPED and then puts back the handle's pointer that Saida relies on. Renomear renames
 * through the handle with SetFileInformationByHandle.
 */
#include "platform/TArquivoProprio.h"

#include "platform/CaminhoCompleto.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <cstring>
#include <vector>

struct TArquivoProprio::TImpl {
    TImpl(HANDLE arquivo, int fd, std::filesystem::path caminho, std::ios::openmode modo)
        : Arquivo(arquivo),
          Caminho(std::move(caminho)),
          Buffer(fd, modo | std::ios::binary),
          Saida(&Buffer) {}

    // After _open_osfhandle the descriptor owns the handle, so it must never be passed to
    // CloseHandle.
    HANDLE Arquivo;  // owned by the descriptor
    std::filesystem::path Caminho;
    __gnu_cxx::stdio_filebuf<char> Buffer;  // closes the descriptor and so the handle
    std::ostream Saida;
};

namespace {

std::error_code UltimoErro() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// Because the open does not follow reparse points, a link shows its own REPARSE_POINT attribute
// here.
bool Comum(HANDLE arquivo, bool umNome) {
    BY_HANDLE_FILE_INFORMATION informacao{};
    return GetFileInformationByHandle(arquivo, &informacao) &&
           (informacao.dwFileAttributes &
            (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
           (!umNome || informacao.nNumberOfLinks == 1);
}

// FILE_FLAG_OPEN_REPARSE_POINT: a link or junction at the name is opened itself, and then
// refused, instead of being followed. Others may only read while it is open: nobody writes,
// renames or deletes what this process checks before it uses it. DELETE lets Renomear rename
// it through the handle.
HANDLE Abrir(const std::filesystem::path& arquivo, DWORD acesso, DWORD disposicao) {
    return CreateFileW(arquivo.c_str(), acesso, FILE_SHARE_READ, nullptr, disposicao,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

constexpr DWORD kEscrita = GENERIC_READ | GENERIC_WRITE | DELETE;

std::unique_ptr<TArquivoProprio::TImpl> Envolver(HANDLE arquivo,
                                                 const std::filesystem::path& caminho,
                                                 bool escrever) {
    // On failure, no descriptor owns the handle yet, so it is closed here; the error is
    // too_many_files_open.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(arquivo),
                                   _O_BINARY | (escrever ? _O_RDWR : _O_RDONLY));
    if (fd < 0) {
        CloseHandle(arquivo);
        throw std::system_error(std::make_error_code(std::errc::too_many_files_open));
    }
    return std::make_unique<TArquivoProprio::TImpl>(arquivo, fd, caminho,
                                                    escrever ? std::ios::out : std::ios::in);
}

}  // namespace

TArquivoProprio::TArquivoProprio(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}
TArquivoProprio::~TArquivoProprio() = default;

std::unique_ptr<TArquivoProprio> TArquivoProprio::Criar(const std::filesystem::path& arquivo) {
    // CREATE_NEW fails on anything at the name, a link included.
    const HANDLE handle = Abrir(arquivo, kEscrita, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::system_error(UltimoErro());
    }
    return std::unique_ptr<TArquivoProprio>(new TArquivoProprio(Envolver(handle, arquivo, true)));
}

std::unique_ptr<TArquivoProprio> TArquivoProprio::Reabrir(const std::filesystem::path& arquivo) {
    const HANDLE handle = Abrir(arquivo, kEscrita, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    LARGE_INTEGER zero{};
    // The handle and the descriptor share one file pointer, so moving it to the end makes Saida
    // append.
    if (!Comum(handle, true) || !SetFilePointerEx(handle, zero, nullptr, FILE_END)) {
        CloseHandle(handle);
        return nullptr;
    }
    return std::unique_ptr<TArquivoProprio>(new TArquivoProprio(Envolver(handle, arquivo, true)));
}

std::unique_ptr<TArquivoProprio> TArquivoProprio::AbrirParaLer(const std::filesystem::path& arquivo,
                                                               bool umNome) {
    // No write or DELETE access: this handle cannot be changed or renamed.
    const HANDLE handle = Abrir(arquivo, GENERIC_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::system_error(UltimoErro());
    }
    if (!Comum(handle, umNome)) {
        CloseHandle(handle);
        throw std::system_error(std::make_error_code(std::errc::invalid_argument));
    }
    return std::unique_ptr<TArquivoProprio>(new TArquivoProprio(Envolver(handle, arquivo, false)));
}

const std::filesystem::path& TArquivoProprio::Caminho() const {
    return FImpl->Caminho;
}

std::ostream& TArquivoProprio::Saida() {
    return FImpl->Saida;
}

std::error_code TArquivoProprio::Cortar(std::uintmax_t tamanho) {
    // Flushing first keeps buffered bytes from landing past the cut later.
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
    // The stream's buffer goes to the handle first, then FlushFileBuffers pushes it to the disk.
    if (!FImpl->Saida.flush()) {
        return std::make_error_code(std::errc::io_error);
    }
    if (!FlushFileBuffers(FImpl->Arquivo)) {
        return UltimoErro();
    }
    return {};
}

bool TArquivoProprio::EstaEm(const std::filesystem::path& arquivo) const {
    // FILE_READ_ATTRIBUTES does not conflict with share modes. The sharing flags must admit the
    // write and delete access this handle already holds, or the open would fail whenever the name
    // leads to it.
    const HANDLE nomeado =
        CreateFileW(arquivo.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (nomeado == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION deste{};
    BY_HANDLE_FILE_INFORMATION doNome{};
    // Volume serial and file index identify the file, and the name must have no second link.
    const bool mesmo = GetFileInformationByHandle(FImpl->Arquivo, &deste) &&
                       GetFileInformationByHandle(nomeado, &doNome) &&
                       deste.dwVolumeSerialNumber == doNome.dwVolumeSerialNumber &&
                       deste.nFileIndexHigh == doNome.nFileIndexHigh &&
                       deste.nFileIndexLow == doNome.nFileIndexLow && doNome.nNumberOfLinks == 1;
    CloseHandle(nomeado);
    return mesmo;
}

std::size_t TArquivoProprio::LerEm(std::uint64_t deslocamento, void* destino,
                                   std::size_t tamanho) const {
    // A read at an offset moves a synchronous handle's pointer, where Saida writes: put back.
    LARGE_INTEGER zero{};
    LARGE_INTEGER antes{};
    // The current pointer is saved here and restored on every exit, including a thrown error.
    if (!SetFilePointerEx(FImpl->Arquivo, zero, &antes, FILE_CURRENT)) {
        throw std::system_error(UltimoErro());
    }
    std::size_t lidos = 0;
    while (lidos < tamanho) {
        const std::uint64_t posicao = deslocamento + lidos;
        OVERLAPPED onde{};
        onde.Offset = static_cast<DWORD>(posicao);
        onde.OffsetHigh = static_cast<DWORD>(posicao >> 32);
        // Reads go in parts of at most 1 GiB, which fits a DWORD. Position 5,000,000,000 gives
        // OffsetHigh 1 and Offset 705,032,704.
        const DWORD pedido = static_cast<DWORD>(std::min<std::size_t>(tamanho - lidos, 1u << 30));
        DWORD n = 0;
        if (!ReadFile(FImpl->Arquivo, static_cast<char*>(destino) + lidos, pedido, &n, &onde)) {
            // A synchronous read starting at or past the end fails with ERROR_HANDLE_EOF; that
            // counts as the end.
            if (GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            const std::error_code erro = UltimoErro();
            SetFilePointerEx(FImpl->Arquivo, antes, nullptr, FILE_BEGIN);
            throw std::system_error(erro);
        }
        if (n == 0) {
            break;
        }
        lidos += n;
    }
    SetFilePointerEx(FImpl->Arquivo, antes, nullptr, FILE_BEGIN);
    return lidos;
}

std::uint64_t TArquivoProprio::Tamanho() const {
    LARGE_INTEGER tamanho{};
    if (!GetFileSizeEx(FImpl->Arquivo, &tamanho)) {
        throw std::system_error(UltimoErro());
    }
    return static_cast<std::uint64_t>(tamanho.QuadPart);
}

std::error_code TArquivoProprio::Renomear(const std::filesystem::path& destino) {
    std::error_code erro;
    // With RootDirectory null, FILE_RENAME_INFO needs a full path.
    const std::wstring nome = CaminhoCompleto(destino, erro).native();
    if (erro) {
        return erro;
    }
    // Through the handle: the name cannot have been swapped, as nobody may rename it meanwhile.
    const DWORD bytesDoNome = static_cast<DWORD>(nome.size() * sizeof(wchar_t));
    // sizeof(FILE_RENAME_INFO) already counts one WCHAR of FileName, so the zeroed block has room
    // to spare. FileNameLength, not a terminator, gives the name's length.
    std::vector<unsigned char> bloco(sizeof(FILE_RENAME_INFO) + bytesDoNome);
    auto* const informacao = reinterpret_cast<FILE_RENAME_INFO*>(bloco.data());
    // An existing file at destino is replaced.
    informacao->ReplaceIfExists = TRUE;
    informacao->RootDirectory = nullptr;
    informacao->FileNameLength = bytesDoNome;
    std::memcpy(informacao->FileName, nome.c_str(), bytesDoNome);
    if (!SetFileInformationByHandle(FImpl->Arquivo, FileRenameInfo, informacao,
                                    static_cast<DWORD>(bloco.size()))) {
        return UltimoErro();
    }
    // Caminho changes only once the rename has succeeded.
    FImpl->Caminho = destino;
    return {};
}
