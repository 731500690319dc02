/*
 * Windows side: stderr is checked through the C runtime, and stdout is switched to binary so that
 * "\n" stays one byte.
 */
#include "platform/Terminal.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

bool ErrosNumTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void SaidaBinaria() {
    _setmode(_fileno(stdout), _O_BINARY);
}
