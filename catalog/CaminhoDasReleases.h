#pragma once

#include <string_view>

// The release list of the one repository the suite publishes to, under the API's base URL.
inline constexpr std::string_view kCaminhoDasReleases =
    "/repos/Lumetra/desktop-lumetra-releases/releases";
