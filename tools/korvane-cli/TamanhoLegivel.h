#pragma once

#include <cstdint>
#include <string>

// "77 bytes", "12,1 KB", "27,4 MB": sizes as the technician reads them, with a decimal comma.
std::string TamanhoLegivel(std::int64_t bytes);
