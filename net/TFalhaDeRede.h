#pragma once

#include "net/TErroDoNucleo.h"

#include <string>

// The network let a transfer down (no connection, a drop, a stall, a time-out): trying again
// later may work. Not for a cancel, a refused redirect, a body too big or a failed write.
class TFalhaDeRede : public TErroDoNucleo {
public:
    using TErroDoNucleo::TErroDoNucleo;
    // A sentence net/ still makes itself, kept verbatim.
    explicit TFalhaDeRede(const std::string& texto)
        : TErroDoNucleo(::Falha(TCodigoDaFalha::Detalhe, {texto})) {}
};
