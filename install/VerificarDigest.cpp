#include "install/VerificarDigest.h"

#include "net/TextoAscii.h"

#include "install/Caminhos.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

constexpr std::string_view kPrefixo = "sha256:";

struct TLiberarContexto {
    void operator()(EVP_MD_CTX* contexto) const { EVP_MD_CTX_free(contexto); }
};

void Exigir(int resultado) {
    if (resultado != 1) {
        throw std::runtime_error("Falha ao calcular o SHA-256.");
    }
}

// The expected hex in lower case, or nothing when the digest is not a SHA-256.
std::optional<std::string> Sha256Publicado(std::string_view digest) {
    if (!digest.starts_with(kPrefixo) || digest.size() != kPrefixo.size() + 64) {
        return std::nullopt;
    }
    std::string hex;
    for (const char c : digest.substr(kPrefixo.size())) {
        const char minuscula = MinusculaAscii(c);
        if (!((minuscula >= '0' && minuscula <= '9') || (minuscula >= 'a' && minuscula <= 'f'))) {
            return std::nullopt;
        }
        hex += minuscula;
    }
    return hex;
}

std::string EmHex(const unsigned char* bytes, unsigned int tamanho) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < tamanho; ++i) {
        hex += kDigitos[bytes[i] >> 4];
        hex += kDigitos[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace

std::string Sha256DoArquivo(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        throw std::runtime_error("Não foi possível ler o arquivo: " + Utf8DeCaminho(arquivo));
    }
    const std::unique_ptr<EVP_MD_CTX, TLiberarContexto> contexto(EVP_MD_CTX_new());
    if (!contexto) {
        throw std::bad_alloc();
    }
    Exigir(EVP_DigestInit_ex(contexto.get(), EVP_sha256(), nullptr));
    std::array<char, 64 * 1024> bloco;
    while (entrada) {
        entrada.read(bloco.data(), bloco.size());
        Exigir(EVP_DigestUpdate(contexto.get(), bloco.data(),
                                static_cast<std::size_t>(entrada.gcount())));
    }
    if (entrada.bad()) {
        throw std::runtime_error("Não foi possível ler o arquivo: " + Utf8DeCaminho(arquivo));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> resumo;
    unsigned int tamanho = 0;
    Exigir(EVP_DigestFinal_ex(contexto.get(), resumo.data(), &tamanho));
    return EmHex(resumo.data(), tamanho);
}

bool TemSha256(std::string_view digest) {
    return Sha256Publicado(digest).has_value();
}

void VerificarDigest(const std::filesystem::path& arquivo, const TConteudoPublicado& publicado) {
    if (const auto esperado = Sha256Publicado(publicado.Digest)) {
        if (Sha256DoArquivo(arquivo) != *esperado) {
            throw std::runtime_error("Arquivo corrompido: o SHA-256 não confere.");
        }
        return;
    }
    if (!publicado.Tamanho) {
        return;
    }
    std::error_code erro;
    const auto recebidos = std::filesystem::file_size(arquivo, erro);
    if (erro) {
        throw std::runtime_error("Não foi possível ler o arquivo: " + Utf8DeCaminho(arquivo));
    }
    if (static_cast<std::int64_t>(recebidos) != *publicado.Tamanho) {
        throw std::runtime_error("Arquivo incompleto: chegaram " + std::to_string(recebidos) +
                                 " de " + std::to_string(*publicado.Tamanho) + " bytes.");
    }
}
