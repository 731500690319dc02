#pragma once

#include <filesystem>
#include <string>

class THttpClient;

// Downloads url to destino through a temporary name in the same folder, so destino is
// replaced only by a complete 200 response. Other statuses throw "HTTP <code>"; on any
// failure a file already at destino stays as it was.
void BaixarArquivo(THttpClient& client, const std::string& url,
                   const std::filesystem::path& destino);
