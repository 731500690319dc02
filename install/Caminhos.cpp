/*
 * Builds the path of a release-list file inside its folder, checking the name first.
 */
#include "install/Caminhos.h"

#include "install/NomeDeArquivo.h"

std::filesystem::path CaminhoNaPasta(const std::filesystem::path& pasta, std::string_view nome) {
    ValidarNomeDeArquivo(nome);
    return pasta / CaminhoDeUtf8(nome);
}
