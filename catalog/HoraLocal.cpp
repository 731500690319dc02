/*
 * Converts a system clock instant to local calendar fields through each platform's reentrant
 * localtime variant.
 */
#include "catalog/HoraLocal.h"

std::tm HoraLocal(std::chrono::system_clock::time_point quando) {
    const std::time_t instante = std::chrono::system_clock::to_time_t(quando);
    std::tm hora{};
#ifdef _WIN32
    localtime_s(&hora, &instante);
#else
    localtime_r(&instante, &hora);
#endif
    return hora;
}
