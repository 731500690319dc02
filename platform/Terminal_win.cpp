#include "platform/Terminal.h"

#include <windows.h>

bool SaidaDeErroEhTerminal() {
    // Only a console has a console mode; pipes and files fail the call.
    DWORD modo = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo) != 0;
}
