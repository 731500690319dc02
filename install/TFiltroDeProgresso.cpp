/*
 * Drops progress events whose rounded percent has not grown.
 */
#include "install/TFiltroDeProgresso.h"

#include <cmath>

bool TFiltroDeProgresso::Passa(std::int64_t contentLength, std::int64_t readCount) {
    if (contentLength <= 0) {
        return false;
    }
    // For example, 1005 of 2000 bytes is 50.25, which rounds to 50.
    const double porcento =
        std::nearbyint(static_cast<double>(readCount) / static_cast<double>(contentLength) * 100.0);
    if (porcento <= FUltimo) {
        return false;
    }
    FUltimo = porcento;
    return true;
}
