#include "platform/TTravaExclusiva.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

struct TTravaExclusiva::TImpl {
    int Fd;
    std::filesystem::path Caminho;
};

namespace {

// The holder before us may have removed the file between our open and our lock: then the
// lock is on a file nobody else will see, and the name must be opened again.
bool AindaEhOArquivo(int fd, const std::filesystem::path& caminho) {
    struct stat aberto {};
    struct stat nomeado {};
    return ::fstat(fd, &aberto) == 0 && ::lstat(caminho.c_str(), &nomeado) == 0 &&
           aberto.st_dev == nomeado.st_dev && aberto.st_ino == nomeado.st_ino;
}

}  // namespace

TTravaExclusiva::TTravaExclusiva(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}

TTravaExclusiva::~TTravaExclusiva() {
    ::unlink(FImpl->Caminho.c_str());  // while still held, so no one locks the old file
    ::close(FImpl->Fd);
}

std::unique_ptr<TTravaExclusiva> TTravaExclusiva::Tentar(const std::filesystem::path& arquivo) {
    for (;;) {
        const int fd = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            throw std::system_error(errno, std::generic_category());
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            ::close(fd);
            if (erro == EWOULDBLOCK) {
                return nullptr;
            }
            throw std::system_error(erro, std::generic_category());
        }
        if (AindaEhOArquivo(fd, arquivo)) {
            return std::unique_ptr<TTravaExclusiva>(
                new TTravaExclusiva(std::make_unique<TImpl>(TImpl{fd, arquivo})));
        }
        ::close(fd);
    }
}
