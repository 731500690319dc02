#pragma once

#include "net/TCancelamento.h"

#include <memory>

// While alive, Ctrl-C and a request to end (SIGINT and SIGTERM; Ctrl-C, Ctrl-Break and the
// console closing on Windows) cancel the job through its token instead of killing the
// process, so the job stops where it can and leaves the folder as it was.
class TParadaPorSinal {
public:
    explicit TParadaPorSinal(TCancelamento cancelamento);
    ~TParadaPorSinal();
    TParadaPorSinal(const TParadaPorSinal&) = delete;
    TParadaPorSinal& operator=(const TParadaPorSinal&) = delete;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
