#pragma once

#include <string>

struct THttpResposta {
    long StatusCode = 0;
    std::string StatusText;
    std::string Body;  // UTF-8; filled only by THttpClient::Get
};
