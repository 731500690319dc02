/*
 * Builds the package file name from the first file's extension, keeping its case: "dir\\Setup.EXE"
 * gives "erp_update.EXE", and "a.tar.gz" gives "erp_update.gz".
 */
#include "install/NomeDoPacote.h"

std::string NomeDoPacote(std::string_view nomeDoPrimeiroArquivo) {
    const auto separador = nomeDoPrimeiroArquivo.find_last_of("/\\");
    const std::string_view nome = separador == std::string_view::npos
                                      ? nomeDoPrimeiroArquivo
                                      : nomeDoPrimeiroArquivo.substr(separador + 1);
    const auto ponto = nome.rfind('.');
    // A dot only in a folder part, as in "v1.2/setup", still falls back to ".zip", because the
    // folders were stripped first.
    return "erp_update" +
           std::string(ponto == std::string_view::npos ? ".zip" : nome.substr(ponto));
}
