/*
 * POSIX side: stderr is checked with isatty, and output needs no mode change.
 */
#include "platform/Terminal.h"

#include <unistd.h>

bool ErrosNumTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

void SaidaBinaria() {}
