#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The new build is saved next to the running executable under this name and swapped in by a
// script once the program has ended: the executable's extension replaced by ".new", or ".new"
// appended when it has none.
std::filesystem::path CaminhoTemporarioDoExecutavel(const std::filesystem::path& exe);

// The swap script runs the old build with kArgumentoDaTroca and waits for it (TrocarExecutavel
// does the swap), then removes the old build left aside and itself.
// update_script.bat for the Windows path exe, one CR LF after each line; it names files by
// their names only, run in exe's folder. Every name is quoted and its "%" doubled, so no part
// of it can act as a variable.
std::wstring TextoDoScriptWindows(std::wstring_view exe, long idDoPrograma);

// update_script.sh for the POSIX path exe (bytes as the file system has them). Every path is
// single-quoted, so blanks, quotes, "$" and backquotes in it stay literal.
std::string TextoDoScriptPosix(std::string_view exe, long idDoPrograma);

// Writes the script for this system next to exe as a new file, removing what an earlier run
// (or anyone) left at its name, never writing through a link there, and returns its path.
// idDoPrograma: the process whose end the swap waits for. Throws std::runtime_error when it
// cannot be written in full; then nothing may be started.
std::filesystem::path EscreverScriptDeAtualizacao(const std::filesystem::path& exe,
                                                  long idDoPrograma);

// Starts the script detached from this process, in its own folder, so it outlives the
// program; whether it started is not reported.
void IniciarScriptDeAtualizacao(const std::filesystem::path& script);

#ifdef _WIN32
// texto in the given Windows code page, without a byte-order mark (cmd would read one as part
// of the first command). Throws
// std::runtime_error when a character has no exact form in it: a look-alike would name
// another file.
std::string TextoNaPaginaDeCodigo(std::wstring_view texto, unsigned paginaDeCodigo);

// cmd reads a batch file in the console's code page, the OEM one (850 on a Brazilian system),
// not the ANSI one: a script in 1252 would miss every folder with an accented letter.
unsigned PaginaDeCodigoDoConsole();
#endif
