/*
 * Chooses bytes, KB or MB in steps of 1024 with one decimal, then swaps the point for a comma:
 * 1536 gives "1,5 KB" and 1023 gives "1023 bytes".
 */
#include "tools/korvane-cli/TamanhoLegivel.h"

#include <algorithm>
#include <cstdio>

std::string TamanhoLegivel(std::int64_t bytes) {
    constexpr double kMega = 1024.0 * 1024.0;
    if (bytes < 1024) {
        return std::to_string(bytes) + " bytes";
    }
    const bool mega = static_cast<double>(bytes) >= kMega;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f %s",
                  static_cast<double>(bytes) / (mega ? kMega : 1024.0), mega ? "MB" : "KB");
    std::string resultado = texto;
    std::replace(resultado.begin(), resultado.end(), '.', ',');
    return resultado;
}
