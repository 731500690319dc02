#pragma once

#include <string>
#include <string_view>

// Picks from Windows' proxy settings the proxy for url: "host:port", or empty for a direct
// connection. proxies is WinHTTP's list ("host:port", or "http=a:80;https=b:8080", entries
// apart by ';' or blanks); excecoes is its bypass list ("<local>" for names without a dot,
// '*' as wildcard, letter case ignored).
std::string EscolherProxyDaLista(std::string_view url, std::string_view proxies,
                                 std::string_view excecoes);
