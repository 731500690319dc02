#pragma once

#include "net/TFalha.h"

#include <optional>

// What every job's result holds: why it failed; none when it did not. The job words nothing:
// each front end puts its prefix for the job before TextoDaFalha(*Falha).
struct TResultadoDoTrabalho {
    std::optional<TFalha> Falha;
};

// What every job's event interface starts from. Each adds the events that report as the job
// goes, then ends with Terminou(result): once, at the end, whatever the end, unless
// ArquivoIniciado said the front end has gone. TResultado names the result's type, so a
// forwarder passes the end on without knowing the job.
class TEventosDoTrabalho {
public:
    virtual ~TEventosDoTrabalho() = default;
};
