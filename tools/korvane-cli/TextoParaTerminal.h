#pragma once

#include <string>
#include <string_view>

// The text with its control characters (C0, DEL and the UTF-8 C1 range) written as \xNN or
// \u00NN, so text from the release list or a server cannot drive the terminal.
std::string TextoParaTerminal(std::string_view texto);

// The same for a message of ours whose lines are ours too: each line is escaped on its own.
std::string MensagemParaTerminal(std::string_view mensagem);
