#pragma once

#include "net/TCausaDaFalha.h"
#include "net/TFalha.h"

#include <exception>
#include <string>
#include <string_view>
#include <system_error>

// The sentence for causa (FraseDaCausa: what happened, what to try), then detalhe in
// parentheses for support; no parentheses when detalhe is empty.
std::string TextoDaFalha(TCausaDaFalha causa, std::string_view detalhe);

// The sentence the user reads for falha, its details and the failures it wraps included.
std::string TextoDaFalha(const TFalha& falha);

// The sentence for what any exception carries (FalhaDe).
std::string TextoDaFalha(const std::exception& erro);

// TextoDaFalha of FalhaDoSistema(erro).
std::string TextoDaFalhaDoSistema(const std::error_code& erro);
