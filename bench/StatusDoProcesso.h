#pragma once

#include <fstream>
#include <string>
#include <string_view>

// A KiB figure of /proc/self/status, such as "VmRSS" (resident now) or "VmHWM" (the peak
// since this program started: unlike getrusage's, it does not count the parent's memory
// copied at the fork); -1 when absent.
inline long KiBDoStatus(std::string_view campo) {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha)) {
        if (linha.size() > campo.size() && linha.starts_with(campo) && linha[campo.size()] == ':') {
            return std::stol(linha.substr(campo.size() + 1));
        }
    }
    return -1;
}
