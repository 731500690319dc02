#pragma once

#include <string>
#include <string_view>

// The repository the suite publishes to, as owner/name.
inline constexpr std::string_view kRepositorioDasReleases = "Lumetra/desktop-lumetra-releases";

// The release list of the one repository the suite publishes to, under the API's base URL.
inline constexpr std::string_view kCaminhoDasReleases =
    "/repos/Lumetra/desktop-lumetra-releases/releases";

// The same path for another repository, given as owner/name.
inline std::string CaminhoDasReleasesDe(std::string_view repositorio) {
    return "/repos/" + std::string(repositorio) + "/releases";
}
