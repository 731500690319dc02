#pragma once

#include <cstdint>

// Lets through only the progress events that show a new whole percent (halves to even), the
// only ones the indicator and the terminal bar draw; the rest need not cross threads.
class TFiltroDeProgresso {
public:
    // A new file starts from nothing.
    void Reiniciar() { FUltimo = -1; }
    bool Passa(std::int64_t contentLength, std::int64_t readCount);

private:
    double FUltimo = -1;
};
