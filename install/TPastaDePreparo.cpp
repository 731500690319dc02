/*
 * Owns a randomly named staging folder inside a given folder: the constructor creates it and fails
 * if anything already stands at that name, and the destructor deletes it with everything inside;
 * EhNomeDePreparo recognises names of that shape.
 */
#include "install/TPastaDePreparo.h"

#include "install/Caminhos.h"
#include "install/NomeAleatorio.h"
#include "net/TErroDoNucleo.h"

#include <string>
#include <system_error>

namespace {

constexpr std::string_view kPrefixo = ".korvane-";

}  // namespace

TPastaDePreparo::TPastaDePreparo(const std::filesystem::path& pasta)
    : FCaminho(pasta / (std::string(kPrefixo) + SufixoAleatorio())) {
    std::error_code erro;
    // This returns false also when the name already exists, so an existing entry is never adopted.
    if (!std::filesystem::create_directory(FCaminho, erro)) {
        throw TErroDoNucleo(TCodigoDaFalha::PastaNaoCriada, {Utf8DeCaminho(FCaminho)},
                            FalhaDoSistema(erro));
    }
}

TPastaDePreparo::~TPastaDePreparo() {
    std::error_code ignorado;
    std::filesystem::remove_all(FCaminho, ignorado);
}

bool EhNomeDePreparo(const std::filesystem::path& nome) {
    const std::string texto = Utf8DeCaminho(nome);
    // Only the exact prefix followed by exactly 16 characters can match.
    if (texto.size() != kPrefixo.size() + 16 || !texto.starts_with(kPrefixo)) {
        return false;
    }
    for (const char c : std::string_view(texto).substr(kPrefixo.size())) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}
