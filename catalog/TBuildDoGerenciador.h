#pragma once

#include <string>

// A newer build of this program found in the release list.
struct TBuildDoGerenciador {
    std::string Url;
    std::string Digest;  // as published; empty when absent
};
