/*
 * Creates a folder with a random suffix under the system temp directory and deletes it recursively
 * in the destructor.
 */
#include "tests/support/TPastaTemporaria.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

TPastaTemporaria::TPastaTemporaria(std::string_view prefixo) {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device aleatorio;
    // create_directory refuses a name that exists, so two tests never share a folder.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        // Up to 100 random names are tried, such as korvane-teste-12345. A name is kept only if
        // this call created it.
        const std::filesystem::path candidato =
            base / (std::string(prefixo) + "-" + std::to_string(aleatorio()));
        if (std::filesystem::create_directory(candidato)) {
            FCaminho = candidato;
            return;
        }
    }
    throw std::runtime_error("Não foi possível criar uma pasta temporária em " + base.string());
}

TPastaTemporaria::~TPastaTemporaria() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code erro;
    std::filesystem::remove_all(FCaminho, erro);
}
