#include "platform/TArquivoProprio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ext/stdio_filebuf.h>

#include <cerrno>

struct TArquivoProprio::TImpl {
    TImpl(int fd) : Buffer(fd, std::ios::out | std::ios::binary), Saida(&Buffer) {}
    int Fd() { return Buffer.fd(); }

    __gnu_cxx::stdio_filebuf<char> Buffer;  // closes the descriptor
    std::ostream Saida;
};

namespace {

bool SoUmNomeComum(int fd) {
    struct stat estado {};
    return ::fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode) && estado.st_nlink == 1;
}

}  // namespace

TArquivoProprio::TArquivoProprio(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}
TArquivoProprio::~TArquivoProprio() = default;

std::unique_ptr<TArquivoProprio> TArquivoProprio::Criar(const std::filesystem::path& arquivo) {
    const int fd =
        ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category());
    }
    return std::unique_ptr<TArquivoProprio>(new TArquivoProprio(std::make_unique<TImpl>(fd)));
}

std::unique_ptr<TArquivoProprio> TArquivoProprio::Reabrir(const std::filesystem::path& arquivo) {
    // O_NONBLOCK: a FIFO planted at the name must not hang the open.
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    if (!SoUmNomeComum(fd) || ::fcntl(fd, F_SETFL, 0) != 0 || ::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TArquivoProprio>(new TArquivoProprio(std::make_unique<TImpl>(fd)));
}

std::ostream& TArquivoProprio::Saida() {
    return FImpl->Saida;
}

std::error_code TArquivoProprio::Cortar(std::uintmax_t tamanho) {
    FImpl->Saida.flush();
    if (::ftruncate(FImpl->Fd(), static_cast<off_t>(tamanho)) != 0) {
        return {errno, std::generic_category()};
    }
    FImpl->Saida.seekp(static_cast<std::streamoff>(tamanho));
    return FImpl->Saida ? std::error_code() : std::make_error_code(std::errc::io_error);
}

std::error_code TArquivoProprio::GravarNoDisco() {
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
    return ::fstat(FImpl->Fd(), &aberto) == 0 && ::lstat(arquivo.c_str(), &nomeado) == 0 &&
           aberto.st_dev == nomeado.st_dev && aberto.st_ino == nomeado.st_ino &&
           nomeado.st_nlink == 1;
}
