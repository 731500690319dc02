/*
 * POSIX forms of the shared-folder operations; each failure returns errno in generic_category.
 */
#include "platform/ArquivosCompartilhados.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

std::error_code MoverSemSobrescrever(const std::filesystem::path& origem,
                                     const std::filesystem::path& destino) {
    if (::renameat2(AT_FDCWD, origem.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    // Any errno other than these three is a real refusal, such as EEXIST for an existing destino,
    // and is returned as it is.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return {errno, std::generic_category()};
    }
    // File systems without RENAME_NOREPLACE (CIFS, some FUSE): a second name is just as atomic.
    if (::link(origem.c_str(), destino.c_str()) != 0) {
        return {errno, std::generic_category()};
    }
    ::unlink(origem.c_str());
    return {};
}

std::error_code MarcarComoUsado(const std::filesystem::path& caminho) {
    if (::utimensat(AT_FDCWD, caminho.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

std::string NomeDoComputador() {
    char nome[256] = {};
    // Passing one byte less than the buffer keeps a terminating zero even if the name is cut
    // short.
    if (::gethostname(nome, sizeof nome - 1) != 0 || nome[0] == '\0') {
        return "?";
    }
    return nome;
}
