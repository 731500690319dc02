#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class THttpClient;

// Run just before the GET and right after it, on every path, so a "download active" flag
// covers exactly the transfer. AoTerminar must not throw.
struct TAvisosDoGet {
    std::function<void()> AoComecar;
    std::function<void()> AoTerminar;
};

// Downloads url to destino through a temporary name in the same folder, so destino is
// replaced only by a complete 200 response whose bytes match digest (see VerificarDigest).
// Other statuses throw "HTTP <code>"; on any failure the temporary file is removed and a file
// already at destino stays as it was.
void BaixarArquivo(THttpClient& client, const std::string& url,
                   const std::filesystem::path& destino, std::string_view digest = {},
                   const TAvisosDoGet& avisos = {});
