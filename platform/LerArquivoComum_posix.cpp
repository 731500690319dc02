/*
 * Checks and reads one descriptor, so the tests and the bytes concern the same object. O_NOFOLLOW
 * refuses a link at the name, and fstat refuses anything not regular or larger than limite.
 * TDescritor closes the descriptor on every return.
 */
#include "platform/LerArquivoComum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace {

struct TDescritor {
    int Fd;
    ~TDescritor() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
};

}  // namespace

std::optional<std::string> LerArquivoComum(const std::filesystem::path& arquivo,
                                           std::size_t limite) {
    // O_NONBLOCK: a FIFO at the name must not hang the open; fstat then refuses it.
    const TDescritor descritor{
        ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    struct stat estado {};
    if (descritor.Fd < 0 || ::fstat(descritor.Fd, &estado) != 0 || !S_ISREG(estado.st_mode) ||
        static_cast<std::uintmax_t>(estado.st_size) > limite) {
        return std::nullopt;
    }
    // Room for one byte past limite catches a file that grew after fstat. For example, with limite
    // 4 and a file grown to 6 bytes, 5 bytes are read and lidos > limite refuses it.
    std::string bytes(limite + 1, '\0');
    std::size_t lidos = 0;
    while (lidos < bytes.size()) {
        const ssize_t agora = ::read(descritor.Fd, bytes.data() + lidos, bytes.size() - lidos);
        if (agora < 0) {
            return std::nullopt;
        }
        if (agora == 0) {
            break;
        }
        lidos += static_cast<std::size_t>(agora);
    }
    if (lidos > limite) {
        return std::nullopt;
    }
    bytes.resize(lidos);
    return bytes;
}
