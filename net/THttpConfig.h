#pragma once

#include <chrono>
#include <string>

struct THttpConfig {
    std::string UserAgent;  // empty: no User-Agent header at all
    std::chrono::milliseconds ConnectTimeout{60000};
    std::chrono::milliseconds ResponseTimeout{60000};
};
