#pragma once

#include "net/TFalha.h"
#include "net/THttpResposta.h"

#include <chrono>
#include <optional>

// When a 403 or 429 says the hourly request limit was reached (x-ratelimit-remaining: 0, or
// retry-after), that failure with when it resets (LimiteDaApiHoje when that is today, local
// time; unknown past a day away); none for any other response. agora stands for the moment
// the response came.
std::optional<TFalha> FalhaDoLimiteDaApi(const THttpResposta& resposta,
                                         std::chrono::system_clock::time_point agora);
