#pragma once

#include <memory>
#include <string>

// Answers every HTTP request on 127.0.0.1, on a free port, with one proxy configuration
// script, from its own thread from construction to destruction.
class TServidorDeScript {
public:
    explicit TServidorDeScript(std::string script);
    ~TServidorDeScript();
    TServidorDeScript(const TServidorDeScript&) = delete;
    TServidorDeScript& operator=(const TServidorDeScript&) = delete;

    std::string Url() const;  // http://127.0.0.1:PORT/proxy.pac

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
