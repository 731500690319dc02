#pragma once

#include "net/TErroDoNucleo.h"

// The network let a transfer down (no connection, a drop, a stall, a time-out): trying again
// later may work. Not for a cancel, a refused redirect, a body too big or a failed write.
// Its failure is a FalhaDaCausa, so the user reads what to try.
class TFalhaDeRede : public TErroDoNucleo {
public:
    using TErroDoNucleo::TErroDoNucleo;
};
