#pragma once

#include "net/TCausaDaFalha.h"
#include "net/TFalha.h"

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

// The sentence for causa (FraseDaCausa: what happened, what to try), then detalhe in
// parentheses for support; no parentheses when detalhe is empty.
std::string TextoDaFalha(TCausaDaFalha causa, std::string_view detalhe);

// The sentence the user reads for falha, its details and the failures it wraps included.
std::string TextoDaFalha(const TFalha& falha);

// codigoCurl is a CURLcode; erroDoSistema is curl's CURLINFO_OS_ERRNO (tells a refused
// connection from an unreachable network); respostaDoProxy is CURLINFO_HTTP_CONNECTCODE.
TCausaDaFalha CausaDoCurl(int codigoCurl, long erroDoSistema, long respostaDoProxy);

// Accepts POSIX errno values and, on Windows, the system's own error codes.
TCausaDaFalha CausaDoSistema(const std::error_code& erro);

// TextoDaFalha for a file-system error, its system message and code as the detail.
std::string TextoDaFalhaDoSistema(const std::error_code& erro);

// The listing's notice that the release service could not be reached and the list saved at
// salvaEm is shown instead.
std::string TextoDaListaSalvaEm(std::chrono::system_clock::time_point salvaEm);
