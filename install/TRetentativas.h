#pragma once

#include <chrono>
#include <functional>
#include <string>

// How a download carries on by itself after its connection dropped or stalled part-way.
struct TRetentativas {
    int Maximo = 5;
    // What one second of a pause lasts; tests shorten it.
    std::chrono::milliseconds Segundo{1000};
    // The wait before a retry; empty: waits for real, cut short by the client's cancel.
    std::function<void(std::chrono::seconds pausa)> Pausar{};
    // Heard before each retry's pause: tentativa counts from 1 up to Maximo.
    std::function<void(int tentativa, int maximo)> AoRetomar{};
};

// 1, 2, 4, 8, 16 s: a line that drops often gets time to come back.
std::chrono::seconds PausaAntesDaTentativa(int tentativa);
