#pragma once

#include <string_view>

// Throws TErroDoNucleo (NomeInvalido, the reason in Dentro) when nome is not a plain file name that
// stays inside its folder: empty, "." or "..", a separator of either kind, any ':' (a drive on
// Windows, or an alternate data stream), or a control character (NUL included). With Windows rules
// also <>"|?*, the reserved device names with any extension (CON, NUL.txt, COM1, COM¹, CONIN$ ...)
// and a trailing dot or space, which Windows strips and so would turn "NUL." or ".. " into
// something else.
void ValidarNomeDeArquivo(std::string_view nome, bool regrasDoWindows);

// With the rules of the system the program runs on.
void ValidarNomeDeArquivo(std::string_view nome);
