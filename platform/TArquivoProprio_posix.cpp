/*
 * POSIX TArquivoProprio: a descriptor wrapped in a stdio_filebuf and an ostream. Each open uses
 * O_NOFOLLOW and O_CLOEXEC, and the opened descriptor is checked with fstat. EstaEm compares
 * device and inode between the descriptor and an lstat of the name, and Renomear runs that check
 * before and after renaming. Reads use pread, so they never move where Saida writes.
 */
#include "platform/TArquivoProprio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ext/stdio_filebuf.h>

#include <cerrno>

struct TArquivoProprio::TImpl {
    // Members are initialized in declaration order, so Buffer exists before Saida points at it. On
    // destruction, Saida goes first and then Buffer closes the descriptor.
    TImpl(int fd, std::filesystem::path caminho, std::ios::openmode modo)
        : Caminho(std::move(caminho)),
          Descritor(fd),
          Buffer(fd, modo | std::ios::binary),
          Saida(&Buffer) {}
    int Fd() const { return Descritor; }

    std::filesystem::path Caminho;
    // Kept for fstat, ftruncate, fsync and pread once Buffer owns it.
    int Descritor;                          // owned by Buffer
    __gnu_cxx::stdio_filebuf<char> Buffer;  // closes the descriptor
    std::ostream Saida;
};

namespace {

// With umNome, a link count above 1 is refused as well.
bool Comum(int fd, bool umNome) {
    struct stat estado {};
    return ::fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode) &&
           (!umNome || estado.st_nlink == 1);
}

// Must run right after the failing call, before errno can change.
[[noreturn]] void FalharComErrno() {
    throw std::system_error(errno, std::generic_category());
}

}  // namespace

TArquivoProprio::TArquivoProprio(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}
TArquivoProprio::~TArquivoProprio() = default;

std::unique_ptr<TArquivoProprio> TArquivoProprio::Criar(const std::filesystem::path& arquivo) {
    // With O_CREAT, O_EXCL fails on anything at the name, a dangling symlink included. The mode is
    // reduced by the umask.
    const int fd =
        ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        FalharComErrno();
    }
    return std::unique_ptr<TArquivoProprio>(
        new TArquivoProprio(std::make_unique<TImpl>(fd, arquivo, std::ios::out)));
}

std::unique_ptr<TArquivoProprio> TArquivoProprio::Reabrir(const std::filesystem::path& arquivo) {
    // O_NONBLOCK: a FIFO planted at the name must not hang the open.
    const int fd = ::open(arquivo.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    // F_SETFL 0 clears O_NONBLOCK so writes block normally. Seeking to the end makes Saida append.
    if (!Comum(fd, true) || ::fcntl(fd, F_SETFL, 0) != 0 || ::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TArquivoProprio>(
        new TArquivoProprio(std::make_unique<TImpl>(fd, arquivo, std::ios::out)));
}

std::unique_ptr<TArquivoProprio> TArquivoProprio::AbrirParaLer(const std::filesystem::path& arquivo,
                                                               bool umNome) {
    // O_NONBLOCK stays set; it has no effect on regular files.
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        FalharComErrno();
    }
    if (!Comum(fd, umNome)) {
        ::close(fd);
        // A non-regular file, or a second link when umNome is set, is reported as
        // invalid_argument.
        throw std::system_error(std::make_error_code(std::errc::invalid_argument));
    }
    return std::unique_ptr<TArquivoProprio>(
        new TArquivoProprio(std::make_unique<TImpl>(fd, arquivo, std::ios::in)));
}

const std::filesystem::path& TArquivoProprio::Caminho() const {
    return FImpl->Caminho;
}

std::ostream& TArquivoProprio::Saida() {
    return FImpl->Saida;
}

std::error_code TArquivoProprio::Cortar(std::uintmax_t tamanho) {
    // Flushing first keeps buffered bytes from landing past the cut later. A 100-byte file after
    // Cortar(40) is 40 bytes long and writes resume at 40.
    FImpl->Saida.flush();
    if (::ftruncate(FImpl->Fd(), static_cast<off_t>(tamanho)) != 0) {
        return {errno, std::generic_category()};
    }
    FImpl->Saida.seekp(static_cast<std::streamoff>(tamanho));
    return FImpl->Saida ? std::error_code() : std::make_error_code(std::errc::io_error);
}

std::error_code TArquivoProprio::GravarNoDisco() {
    // Cleared so a flush failure that leaves errno untouched is reported as EIO.
    errno = 0;
    if (!FImpl->Saida.flush()) {
        return {errno != 0 ? errno : EIO, std::generic_category()};
    }
    if (::fsync(FImpl->Fd()) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

bool TArquivoProprio::EstaEm(const std::filesystem::path& arquivo) const {
    struct stat aberto {};
    struct stat nomeado {};
    // lstat inspects the name itself, not a link's target; the name must also have one link only.
    return ::fstat(FImpl->Fd(), &aberto) == 0 && ::lstat(arquivo.c_str(), &nomeado) == 0 &&
           aberto.st_dev == nomeado.st_dev && aberto.st_ino == nomeado.st_ino &&
           nomeado.st_nlink == 1;
}

std::size_t TArquivoProprio::LerEm(std::uint64_t deslocamento, void* destino,
                                   std::size_t tamanho) const {
    std::size_t lidos = 0;
    // Each pread asks for what is still missing; EINTR retries, and 0 means the end.
    while (lidos < tamanho) {
        const ssize_t n = ::pread(FImpl->Fd(), static_cast<char*>(destino) + lidos, tamanho - lidos,
                                  static_cast<off_t>(deslocamento + lidos));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            FalharComErrno();
        }
        if (n == 0) {
            break;
        }
        lidos += static_cast<std::size_t>(n);
    }
    return lidos;
}

std::uint64_t TArquivoProprio::Tamanho() const {
    struct stat estado {};
    if (::fstat(FImpl->Fd(), &estado) != 0) {
        FalharComErrno();
    }
    return static_cast<std::uint64_t>(estado.st_size);
}

std::error_code TArquivoProprio::Renomear(const std::filesystem::path& destino) {
    // A name that no longer leads to this file is reported as ELOOP.
    const auto trocado = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    if (!EstaEm(FImpl->Caminho)) {
        return trocado;
    }
    std::error_code erro;
    std::filesystem::rename(FImpl->Caminho, destino, erro);
    if (erro) {
        return erro;
    }
    // The name was swapped between the check and the rename: what went in is not this file.
    if (!EstaEm(destino)) {
        // What arrived at destino is not this file, so it is removed, and Caminho keeps the old
        // name.
        std::filesystem::remove(destino, erro);
        return trocado;
    }
    FImpl->Caminho = destino;
    return {};
}
