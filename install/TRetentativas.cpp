/*
 * Doubles the pause before each retry (1, 2, 4 s…), with one second at or below attempt 1 and 1024
 * s from attempt 11.
 */
#include "install/TRetentativas.h"

#include <algorithm>

std::chrono::seconds PausaAntesDaTentativa(int tentativa) {
    return std::chrono::seconds(1LL << std::clamp(tentativa - 1, 0, 10));
}
