// A local release service for demos and screenshots: serves <fixture-dir>/releases.json as the
// paged release list and every other file of the folder under its relative path. "{base}" in
// releases.json becomes the service's address, so download links point back here. Prints the
// API address on the first line and runs until SIGINT or SIGTERM. --sem-compressao never
// compresses, for measuring a client against a peer that does not ask.

#include "tests/support/TServicoReleases.h"

#include <simdjson.h>

#include <pthread.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string LerArquivo(const std::filesystem::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) {
        throw std::runtime_error("não foi possível ler " + caminho.string());
    }
    return {std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
}

void Substituir(std::string& texto, std::string_view de, std::string_view para) {
    for (auto pos = texto.find(de); pos != std::string::npos;
         pos = texto.find(de, pos + para.size())) {
        texto.replace(pos, de.size(), para);
    }
}

std::vector<std::string> Releases(std::string json) {
    simdjson::dom::parser parser;
    simdjson::dom::array lista;
    if (parser.parse(json).get_array().get(lista) != simdjson::SUCCESS) {
        throw std::runtime_error("releases.json deve ser um array JSON");
    }
    std::vector<std::string> releases;
    for (simdjson::dom::element release : lista) {
        releases.push_back(simdjson::minify(release));
    }
    return releases;
}

void Publicar(TServicoReleases& servico, const std::filesystem::path& pasta) {
    for (const auto& entrada : std::filesystem::recursive_directory_iterator(pasta)) {
        if (!entrada.is_regular_file() || entrada.path().filename() == "releases.json") {
            continue;
        }
        const auto relativo = std::filesystem::relative(entrada.path(), pasta).generic_string();
        servico.PublicarArquivo("/" + relativo, LerArquivo(entrada.path()));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool comprimir = !(argc == 3 && std::string_view(argv[1]) == "--sem-compressao");
    if (argc != (comprimir ? 2 : 3)) {
        std::cerr << "uso: korvane-demo-server [--sem-compressao] <pasta-com-releases.json>\n";
        return 2;
    }
    // Blocked before the service starts its threads, so only sigwait below sees them.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    try {
        const std::filesystem::path pasta = argv[argc - 1];
        TServicoReleases servico;
        servico.EnviarLinks(true);  // as GitHub pages its lists
        servico.Comprimir(comprimir);
        std::string json = LerArquivo(pasta / "releases.json");
        Substituir(json, "{base}", servico.BaseUrl());
        servico.DefinirReleases(Releases(std::move(json)));
        Publicar(servico, pasta);
        std::cout << servico.ApiUrl() << std::endl;

        int sinal = 0;
        sigwait(&sinais, &sinal);
    } catch (const std::exception& e) {
        std::cerr << "korvane-demo-server: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
