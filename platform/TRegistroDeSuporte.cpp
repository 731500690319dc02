#include "platform/TRegistroDeSuporte.h"

#include "platform/AnexarLinha.h"

#include <ctime>
#include <system_error>
#include <utility>

namespace {

void AnexarCampo(std::string& linha, const char* nome, const std::string& valor) {
    static constexpr char kHex[] = "0123456789abcdef";
    linha += ' ';
    linha += nome;
    linha += "=\"";
    for (const char c : valor) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            linha += '\\';
            linha += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            linha += "\\x";
            linha += kHex[byte >> 4];
            linha += kHex[byte & 0xf];
        } else {
            linha += c;
        }
    }
    linha += '"';
}

}  // namespace

std::string LinhaDoRegistro(const TEntradaDoRegistro& entrada,
                            std::chrono::system_clock::time_point quando) {
    const std::time_t segundos = std::chrono::system_clock::to_time_t(quando);
    std::tm hora{};
#ifdef _WIN32
    gmtime_s(&hora, &segundos);
#else
    gmtime_r(&segundos, &hora);
#endif
    char carimbo[32];
    std::strftime(carimbo, sizeof carimbo, "%Y-%m-%dT%H:%M:%SZ", &hora);
    std::string linha = carimbo;
    AnexarCampo(linha, "acao", entrada.Acao);
    AnexarCampo(linha, "modo", entrada.Modo);
    AnexarCampo(linha, "tag", entrada.Tag);
    AnexarCampo(linha, "arquivo", entrada.Arquivo);
    AnexarCampo(linha, "pasta", entrada.Pasta);
    AnexarCampo(linha, "copia", entrada.CopiaDeSeguranca);
    AnexarCampo(linha, "resultado", entrada.Resultado);
    linha += '\n';
    return linha;
}

TRegistroDeSuporte::TRegistroDeSuporte(std::filesystem::path pasta, std::uintmax_t limite)
    : FPasta(std::move(pasta)), FLimite(limite) {}

void TRegistroDeSuporte::Registrar(const TEntradaDoRegistro& entrada,
                                   std::chrono::system_clock::time_point quando) const {
    if (FPasta.empty()) {
        return;
    }
    const std::string linha = LinhaDoRegistro(entrada, quando);
    std::error_code erro;
    std::filesystem::create_directories(FPasta, erro);
    const std::filesystem::path arquivo = Arquivo();
    const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, erro);
    if (!erro && tamanho + linha.size() > FLimite) {
        std::filesystem::path antigo = arquivo;
        antigo += ".1";
        std::filesystem::remove(antigo, erro);
        std::filesystem::rename(arquivo, antigo, erro);
    }
    AnexarLinha(arquivo, linha);
}
