#pragma once

#include <chrono>
#include <ctime>

// The broken-down local time of quando, thread-safe on every system we build for.
std::tm HoraLocal(std::chrono::system_clock::time_point quando);
