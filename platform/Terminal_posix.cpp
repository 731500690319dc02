#include "platform/Terminal.h"

#include <unistd.h>

bool SaidaDeErroEhTerminal() { return isatty(STDERR_FILENO) != 0; }
