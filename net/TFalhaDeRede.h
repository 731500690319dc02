#pragma once

#include <stdexcept>

// The network let a transfer down (no connection, a drop, a stall, a time-out): trying again
// later may work. Not for a cancel, a refused redirect, a body too big or a failed write.
class TFalhaDeRede : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
