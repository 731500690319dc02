#include "install/TArquivoTemporario.h"

#include "install/Caminhos.h"
#include "net/TextosDeFalha.h"
#include "platform/GravarNoDisco.h"

#include <stdexcept>
#include <string>
#include <system_error>

TArquivoTemporario::TArquivoTemporario(const std::filesystem::path& destino) : FDestino(destino) {
    // The system stops a name at a NUL: the temporary name would be the destination itself.
    if (destino.native().find(std::filesystem::path::value_type{}) !=
        std::filesystem::path::string_type::npos) {
        throw std::runtime_error("Nome de arquivo inválido: contém caractere de controle.");
    }
    FCaminho = destino;
    FCaminho += ".part";
}

TArquivoTemporario::~TArquivoTemporario() {
    if (!FConfirmado) {
        std::error_code ignorado;
        std::filesystem::remove(FCaminho, ignorado);
    }
}

void TArquivoTemporario::Confirmar() {
    std::error_code erro = GravarNoDisco(FCaminho);
    if (!erro) {
        std::filesystem::rename(FCaminho, FDestino, erro);
    }
    if (erro) {
        throw std::runtime_error("Não foi possível substituir o arquivo: " +
                                 Utf8DeCaminho(FDestino) + ". " + TextoDaFalhaDoSistema(erro));
    }
    FConfirmado = true;
}

void CopiarPorTemporario(const std::filesystem::path& origem,
                         const std::filesystem::path& destino) {
    TArquivoTemporario temporario(destino);
    std::error_code erro;
    std::filesystem::copy_file(origem, temporario.Caminho(),
                               std::filesystem::copy_options::overwrite_existing, erro);
    if (erro) {
        throw std::runtime_error(TextoDaFalhaDoSistema(erro));
    }
    temporario.Confirmar();
}
