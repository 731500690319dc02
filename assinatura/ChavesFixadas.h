#pragma once

#include <string>
#include <vector>

// The minisign public keys this build pins (each the base64 line of a minisign.pub). Empty:
// releases are checked by their published digest only.
std::vector<std::string> ChavesFixadas();
