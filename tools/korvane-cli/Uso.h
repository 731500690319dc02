#pragma once

// Prints every command's synopsis to stderr; returns 2, the exit code of bad arguments.
int MostrarUso();
