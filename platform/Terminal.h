#pragma once

// Whether standard error reaches a terminal (a console on Windows), so that a progress bar
// redrawn in place would be seen rather than fill a log.
bool SaidaDeErroEhTerminal();
