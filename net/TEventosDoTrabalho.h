#pragma once

#include <string>

// What every job's event interface starts from: how it reports that it failed, once, with the
// text the user reads, the job's Portuguese prefix included (the self-update's front end puts
// its prefix before the bare cause).
class TEventosDoTrabalho {
public:
    virtual ~TEventosDoTrabalho() = default;

    virtual void Falhou(const std::string& texto) = 0;
};
