#pragma once

#include <stdexcept>

// A text response bigger than the caller allows; the transfer was broken off.
class TCorpoGrandeDemais : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
