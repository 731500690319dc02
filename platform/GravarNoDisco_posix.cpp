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
    if (::fsync(fd) != 0) {
        erro.assign(errno, std::generic_category());
    }
    ::close(fd);
    return erro;
}
