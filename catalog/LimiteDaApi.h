#pragma once

#include "net/THttpResposta.h"

#include <chrono>
#include <string>

// When a 403 or 429 says the hourly request limit was reached (x-ratelimit-remaining: 0, or
// retry-after), the line that tells the user so and when it resets, in local time; empty
// for any other response. agora stands for the moment the response came.
std::string LinhaDoLimiteDaApi(const THttpResposta& resposta,
                               std::chrono::system_clock::time_point agora);
