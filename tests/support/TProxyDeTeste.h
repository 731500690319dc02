#pragma once

#include <memory>
#include <string>
#include <vector>

// A forwarding proxy on 127.0.0.1 and a free port, as a company's would be: CONNECT tunnels
// for https and absolute-form requests for http, to loopback targets only. Serves from its
// own threads from construction to destruction.
class TProxyDeTeste {
public:
    TProxyDeTeste();
    ~TProxyDeTeste();
    TProxyDeTeste(const TProxyDeTeste&) = delete;
    TProxyDeTeste& operator=(const TProxyDeTeste&) = delete;

    std::string Url() const;  // http://127.0.0.1:PORT

    // The request lines received, e.g. "CONNECT 127.0.0.1:4430 HTTP/1.1".
    std::vector<std::string> Pedidos() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
