#include "install/TArquivoTemporario.h"

#include "install/Caminhos.h"
#include "net/TextosDeFalha.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

std::string SufixoAleatorio() {
    std::random_device origem;
    std::uniform_int_distribution<unsigned long long> distribuicao;
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", distribuicao(origem));
    return texto;
}

}  // namespace

TArquivoTemporario::TArquivoTemporario(const std::filesystem::path& destino) : FDestino(destino) {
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
    std::error_code erro;
    std::filesystem::rename(FCaminho, FDestino, erro);
    if (erro) {
        throw std::runtime_error("Não foi possível substituir o arquivo: " +
                                 Utf8DeCaminho(FDestino) + ". " + TextoDaFalhaDoSistema(erro));
    }
    FConfirmado = true;
}
