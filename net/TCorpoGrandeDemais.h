#pragma once

#include "net/TErroDoNucleo.h"

// A text response bigger than the caller allows; the transfer was broken off.
class TCorpoGrandeDemais : public TErroDoNucleo {
public:
    using TErroDoNucleo::TErroDoNucleo;
};
