// Page parsing alone: the bytes of the release pages, already in memory, to releases in a
// catalogue, as the listing does it (UTF-8 repair, then the page reader). Prints one JSON line
// with the bytes of one pass and the processor seconds of each pass: on a shared machine they
// vary far less than wall time.

#include "catalog/TLeitorDePagina.h"
#include "net/Utf8.h"

#include <simdjson.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// As THttpClient::Get holds a page whose length it was told: with the parser's padding to spare.
std::string LerArquivo(const char* caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(arquivo),
                            std::istreambuf_iterator<char>()};
    std::string pagina;
    pagina.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
    pagina.append(bytes);
    return pagina;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: bench_leitura PASSADAS PAGINA.json...\n";
        return 2;
    }
    const int passadas = std::stoi(argv[1]);
    std::vector<std::string> paginas;
    std::size_t bytes = 0;
    for (int i = 2; i < argc; ++i) {
        paginas.push_back(LerArquivo(argv[i]));
        bytes += paginas.back().size();
    }
    std::size_t releases = 0;
    std::string segundos;
    for (int p = 0; p < passadas; ++p) {
        // The reader takes each page over, as the listing hands it the bytes received; the
        // copies for this pass are made before the clock starts.
        std::vector<std::string> recebidas;
        for (const std::string& pagina : paginas) {
            recebidas.emplace_back().reserve(pagina.capacity());
            recebidas.back() = pagina;
        }
        const std::clock_t inicio = std::clock();
        TCatalogo catalogo;
        TLeitorDePagina leitor("1.0.0.0", [](std::string_view) { return false; });
        for (std::string& corpo : recebidas) {
            leitor.LerPagina(CorrigirUtf8(std::move(corpo)), catalogo);
        }
        const double duracao = static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC;
        releases = catalogo.Quantidade();
        segundos += (p > 0 ? "," : "") + std::to_string(duracao);
    }
    std::printf("{\"bytes\":%zu,\"releases\":%zu,\"segundos\":[%s]}\n", bytes, releases,
                segundos.c_str());
    return 0;
}
