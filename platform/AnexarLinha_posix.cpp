#include "platform/AnexarLinha.h"

#include <fcntl.h>
#include <unistd.h>

bool AnexarLinha(const std::filesystem::path& arquivo, std::string_view linha) {
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const ssize_t escritos = ::write(fd, linha.data(), linha.size());
    ::close(fd);
    return escritos == static_cast<ssize_t>(linha.size());
}
