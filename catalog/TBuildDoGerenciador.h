#pragma once

#include <string>

// A newer build of this program found in the release list.
struct TBuildDoGerenciador {
    std::string Url;
    std::string Nome;    // the program file's, as published
    std::string Digest;  // as published; empty when absent
    std::string Tag{};   // the release's, which its signature's trusted comment must name
    std::string UrlDaAssinatura{};  // the build's ".minisig"; empty when none is published
};
