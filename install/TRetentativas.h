#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// How a download carries on by itself after its connection dropped or stalled part-way. Only
// attempts that brought (almost) nothing count against Maximo: one that brought at least
// MinimoPorTentativa starts the count and the pauses over. So a line that keeps dropping
// still finishes, while a server that trickles a few bytes per connection fails after Maximo
// retries, as one that brings nothing does.
struct TRetentativas {
    int Maximo = 5;
    std::int64_t MinimoPorTentativa = std::int64_t{64} << 10;
    // What one second of a pause lasts; tests shorten it.
    std::chrono::milliseconds Segundo{1000};
    // The wait before a retry; empty: waits for real, cut short by the client's cancel.
    std::function<void(std::chrono::seconds pausa)> Pausar{};
    // Heard before each retry's pause: tentativa counts the retries since the last attempt
    // that brought bytes, from 1 up to Maximo; recebidos is what the partial file holds.
    std::function<void(int tentativa, int maximo, std::int64_t recebidos)> AoRetomar{};
};

// 1, 2, 4, 8, 16 s: a line that drops often gets time to come back.
std::chrono::seconds PausaAntesDaTentativa(int tentativa);
