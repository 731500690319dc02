#pragma once

#include <string>

// Standard reason phrase for code, empty when unknown; for servers that send none (HTTP/2).
std::string FraseDoStatus(long code);
