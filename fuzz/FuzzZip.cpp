// Any file as a package, extracted into a scratch folder that already holds a file: either
// everything lands, only plain files and folders, all inside the folder; or the folder is left
// exactly as it was. Nothing ever appears next to the folder.
#include "install/PacoteZip.h"
#include "install/TPacoteExtraido.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

void Exigir(bool condicao) {
    if (!condicao) {
        std::abort();
    }
}

// Under /dev/shm when there is one: thousands of small writes a second.
const fs::path& Raiz() {
    static const fs::path raiz = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path caminho = base / ("korvane-fuzz-zip-" + std::to_string(getpid()));
        fs::remove_all(caminho);
        fs::create_directories(caminho);
        return caminho;
    }();
    return raiz;
}

std::string Ler(const fs::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), {}};
}

std::set<std::string> NomesEm(const fs::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& item : fs::directory_iterator(pasta)) {
        nomes.insert(item.path().filename().string());
    }
    return nomes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const fs::path pacote = Raiz() / "pacote.zip";
    const fs::path pasta = Raiz() / "pasta";
    fs::remove_all(pasta);
    fs::create_directory(pasta);
    std::ofstream(pasta / "keep.txt", std::ios::binary) << "velho";
    std::ofstream(pacote, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));

    bool extraiu = true;
    try {
        ExtrairZip(pacote, pasta);
    } catch (const std::exception&) {
        extraiu = false;
    }

    Exigir(NomesEm(Raiz()) == std::set<std::string>{"pacote.zip", "pasta"});
    // A package may name its own files like the staging folder, so a leftover staging folder is
    // told apart only where nothing was installed: then the folder holds exactly what it held.
    if (!extraiu) {
        Exigir(NomesEm(pasta) == std::set<std::string>{"keep.txt"});
        Exigir(Ler(pasta / "keep.txt") == "velho");
    }
    for (const auto& item : fs::recursive_directory_iterator(pasta)) {
        const fs::file_status estado = item.symlink_status();
        Exigir(fs::is_regular_file(estado) || fs::is_directory(estado));
    }
    return 0;
}
