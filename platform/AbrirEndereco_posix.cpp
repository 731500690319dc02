#include "platform/AbrirEndereco.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

void AbrirEndereco(const std::string& url) {
    // The shell puts xdg-open in the background and ends at once, so waiting for it here
    // leaves no zombie and never blocks on the browser. The address travels as "$1", never
    // as shell text.
    const char* argumentos[] = {"sh", "-c",        "xdg-open \"$1\" >/dev/null 2>&1 &",
                                "sh", url.c_str(), nullptr};
    pid_t processo = 0;
    if (posix_spawnp(&processo, "sh", nullptr, nullptr, const_cast<char**>(argumentos), environ) ==
        0) {
        int estado = 0;
        waitpid(processo, &estado, 0);
    }
}
