/*
 * Where a running program cannot block replacing a file, no file is reported as in use.
 */
#include "platform/ArquivoEmUso.h"

bool ArquivoEmUso(const std::filesystem::path&) {
    return false;
}
