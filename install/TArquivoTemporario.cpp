#include "TArquivoTemporario.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

std::string SufixoAleatorio() {
    std::random_device origem;
    std::uniform_int_distribution<unsigned long long> distribuicao;
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", distribuicao(origem));
    return texto;
}

}  // namespace

TArquivoTemporario::TArquivoTemporario(const std::filesystem::path& destino)
    : FDestino(destino) {
    FCaminho = destino;
    FCaminho += "." + SufixoAleatorio() + ".part";
}

TArquivoTemporario::~TArquivoTemporario() {
    if (!FConfirmado) {
        std::error_code ignorado;
        std::filesystem::remove(FCaminho, ignorado);
    }
}

void TArquivoTemporario::Confirmar() {
    std::filesystem::rename(FCaminho, FDestino);
    FConfirmado = true;
}
