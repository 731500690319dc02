#pragma once

#include <string>
#include <string_view>

// The usage of one command, or of them all when comando is none of them: what follows an error.
std::string TextoDeUso(std::string_view comando = {});

// The help of one command (what it does, each option, the environment, the exit codes and two
// examples), or the program's when comando is none of them.
std::string TextoDeAjuda(std::string_view comando = {});
