#pragma once

// Whether the standard error stream is a terminal, where a progress bar can redraw itself.
bool ErrosNumTerminal();

// Standard output as bytes, as they are written: Windows would turn "\n" into "\r\n".
void SaidaBinaria();
