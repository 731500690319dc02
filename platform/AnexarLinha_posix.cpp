/*
 * Opens without following links and without blocking, checks that a regular file was opened, and
 * appends with a single write.
 */
#include "platform/AnexarLinha.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK kept only for the open: a FIFO without a reader must not hang it.
bool EhArquivoComum(int fd) {
    struct stat estado {};
    if (::fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode)) {
        return false;
    }
    const int opcoes = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK is cleared again so that the write itself behaves normally.
    return opcoes >= 0 && ::fcntl(fd, F_SETFL, opcoes & ~O_NONBLOCK) == 0;
}

}  // namespace

bool AnexarLinha(const std::filesystem::path& arquivo, std::string_view linha) {
    const int fd = ::open(
        arquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        return false;
    }
    // The write happens only after the check passes. A short write counts as failure.
    const bool escrita = EhArquivoComum(fd) && ::write(fd, linha.data(), linha.size()) ==
                                                   static_cast<ssize_t>(linha.size());
    ::close(fd);
    return escrita;
}
