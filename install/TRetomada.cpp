/*
 * Keeps a download's URL and validator in a side file named like the partial file plus
 * ".retomada"; resuming is offered only when the partial file has bytes and the stored URL
 * matches.
 */
#include "install/TRetomada.h"

#include "platform/TArquivoProprio.h"

#include <fstream>
#include <system_error>
#include <utility>

TRetomada::TRetomada(std::filesystem::path parcial) : FParcial(std::move(parcial)) {
    FCaminho = FParcial;
    FCaminho += ".retomada";
}

TRetomada::~TRetomada() {
    if (!FPreservar) {
        std::error_code ignorado;
        std::filesystem::remove(FCaminho, ignorado);
    }
}

std::optional<std::string> TRetomada::ValidadorPara(const std::string& url) {
    std::error_code erro;
    const auto tamanho = std::filesystem::file_size(FParcial, erro);
    // A missing or empty partial file leaves nothing to resume from, so no validator is offered.
    if (erro || tamanho == 0) {
        return std::nullopt;
    }
    std::ifstream arquivo(FCaminho, std::ios::binary);
    std::string urlGravada;
    std::string validador;
    if (!std::getline(arquivo, urlGravada) || !std::getline(arquivo, validador) ||
        urlGravada != url || validador.empty()) {
        return std::nullopt;
    }
    FPodeContinuar = true;
    return validador;
}

void TRetomada::Gravar(const std::string& url, const std::string& validador) {
    FPodeContinuar = false;
    std::error_code ignorado;
    // The old record goes first, so an empty or failed write never leaves an earlier response's
    // validator behind.
    std::filesystem::remove(FCaminho, ignorado);
    if (validador.empty()) {
        return;
    }
    // Created anew, never through a link planted at the name.
    try {
        const auto arquivo = TArquivoProprio::Criar(FCaminho);
        arquivo->Saida() << url << '\n' << validador << '\n' << std::flush;
        // True only when both lines were flushed with no stream error.
        FPodeContinuar = static_cast<bool>(arquivo->Saida());
    } catch (const std::system_error&) {
        FPodeContinuar = false;
    }
}
