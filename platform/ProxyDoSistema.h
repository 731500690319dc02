#pragma once

#include <functional>
#include <optional>
#include <string>

// For each URL, the proxy the system's own settings choose, as libcurl takes it: "host:port",
// or "" for a direct connection; nullopt where the system says nothing, so libcurl's
// http_proxy, https_proxy and no_proxy decide.
using TEscolherProxy = std::function<std::optional<std::string>(const std::string& url)>;

// Windows: the user's Internet settings (WinHTTP's view of them), then the automatic
// configuration script or WPAD when switched on. Elsewhere: empty, nothing to ask.
TEscolherProxy EscolhedorDeProxyDoSistema();
