#include "BaixarArquivo.h"

#include "TArquivoTemporario.h"
#include "THttpClient.h"

#include <fstream>
#include <stdexcept>

void BaixarArquivo(THttpClient& client, const std::string& url,
                   const std::filesystem::path& destino) {
    TArquivoTemporario temporario(destino);
    long status = 0;
    {
        std::ofstream arquivo(temporario.Caminho(), std::ios::binary | std::ios::trunc);
        if (!arquivo) {
            throw std::runtime_error("Não foi possível criar o arquivo: " +
                                     temporario.Caminho().string());
        }
        status = client.GetParaArquivo(url, arquivo).StatusCode;
        arquivo.close();
        if (!arquivo) {
            throw std::runtime_error("Falha ao gravar o arquivo: " + temporario.Caminho().string());
        }
    }
    if (status != 200) {
        throw std::runtime_error("HTTP " + std::to_string(status));
    }
    temporario.Confirmar();
}
