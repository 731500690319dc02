/*
 * Reads the /proc/self/exe link, which names the running program's file.
 */
#include "platform/Executavel.h"

std::filesystem::path CaminhoDoExecutavel() {
    return std::filesystem::read_symlink("/proc/self/exe");
}
