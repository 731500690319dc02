#include "install/BaixarArquivo.h"

#include "install/Caminhos.h"
#include "install/TArquivoTemporario.h"
#include "install/VerificarDigest.h"
#include "net/THttpClient.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

[[noreturn]] void FalharAoGravar(const std::string& inicio, const std::filesystem::path& caminho,
                                 int erro) {
    std::string mensagem = inicio + Utf8DeCaminho(caminho);
    if (erro != 0) {
        mensagem += " (" + std::generic_category().message(erro) + ")";
    }
    throw std::runtime_error(mensagem);
}

long BaixarPara(THttpClient& client, const std::string& url, const std::filesystem::path& caminho,
                THttpClient::TProgresso progresso) {
    errno = 0;
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (!arquivo) {
        FalharAoGravar("Não foi possível criar o arquivo: ", caminho, errno);
    }
    const long status = client.GetParaArquivo(url, arquivo, std::move(progresso)).StatusCode;
    errno = 0;
    arquivo.close();
    if (!arquivo) {
        FalharAoGravar("Falha ao gravar o arquivo: ", caminho, errno);
    }
    return status;
}

}  // namespace

void BaixarArquivo(THttpClient& client, const std::string& url,
                   const std::filesystem::path& destino, const TConteudoPublicado& publicado,
                   THttpClient::TProgresso progresso) {
    TArquivoTemporario temporario(destino);
    const long status = BaixarPara(client, url, temporario.Caminho(), std::move(progresso));
    if (status != 200) {
        throw std::runtime_error("HTTP " + std::to_string(status));
    }
    VerificarDigest(temporario.Caminho(), publicado);
    temporario.Confirmar();
}
