#pragma once

#include <string>

// What every job's event interface starts from: how it reports that it failed, once, with the
// whole text the user reads, its Portuguese prefix included.
class TEventosDoTrabalho {
public:
    virtual ~TEventosDoTrabalho() = default;

    virtual void Falhou(const std::string& texto) = 0;
};
