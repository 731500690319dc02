/*
 * Opens the file read-only for two disk-writing requests. fsync waits until the contents reach the
 * disk and reports failure. sync_file_range only queues a range, and any failure is ignored.
 */
#include "platform/GravarNoDisco.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

std::error_code GravarNoDisco(const std::filesystem::path& arquivo) {
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    std::error_code erro;
    // errno is taken before close, so a failing close cannot replace the fsync error.
    if (::fsync(fd) != 0) {
        erro.assign(errno, std::generic_category());
    }
    ::close(fd);
    return erro;
}

void ComecarAGravarNoDisco(const std::filesystem::path& arquivo, std::int64_t inicio,
                           std::int64_t fim) {
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // Queues the write-back and returns; the pages stay in the cache for the digest check.
    ::sync_file_range(fd, inicio, fim - inicio, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
}
