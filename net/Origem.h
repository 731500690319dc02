#pragma once

#include <string>

// "scheme://host:port" in lower case, empty when url cannot be read, so it matches nothing.
// The token goes only where the origin is the API's.
std::string OrigemDe(const std::string& url);
