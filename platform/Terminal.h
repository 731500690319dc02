#pragma once

// Whether the standard error stream is a terminal, where a progress bar can redraw itself.
bool ErrosNumTerminal();
