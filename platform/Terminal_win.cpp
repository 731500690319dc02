#include "platform/Terminal.h"

#include <io.h>

#include <cstdio>

bool ErrosNumTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}
