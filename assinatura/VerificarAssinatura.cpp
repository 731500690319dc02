#include "assinatura/VerificarAssinatura.h"

#include "assinatura/Base64.h"
#include "net/TextosDoNucleo.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::string_view kComentarioNaoConfiavel = "untrusted comment: ";
constexpr std::string_view kComentarioConfiavel = "trusted comment: ";

[[noreturn]] void Recusar(const std::string& motivo) {
    throw std::runtime_error(TextoDaAssinaturaRecusadaPor(motivo));
}

struct TArquivoMinisig {
    std::string Algoritmo;  // "ED" pre-hashed, "Ed" legacy
    std::array<unsigned char, 8> Id{};
    std::array<unsigned char, crypto_sign_BYTES> Assinatura{};
    std::string Comentario;
    std::array<unsigned char, crypto_sign_BYTES> AssinaturaDoComentario{};
};

std::vector<std::string_view> Linhas(std::string_view texto) {
    std::vector<std::string_view> linhas;
    while (!texto.empty()) {
        const auto fim = texto.find('\n');
        std::string_view linha = texto.substr(0, fim);
        if (linha.ends_with('\r')) {
            linha.remove_suffix(1);
        }
        linhas.push_back(linha);
        texto = fim == texto.npos ? std::string_view() : texto.substr(fim + 1);
    }
    return linhas;
}

std::vector<unsigned char> Base64DaLinha(std::string_view linha) {
    try {
        return DecodificarBase64(linha);
    } catch (const std::runtime_error&) {
        Recusar(kMotivoBase64);
    }
}

TArquivoMinisig LerMinisig(std::string_view texto) {
    const auto linhas = Linhas(texto);
    if (linhas.size() < 4 || !linhas[0].starts_with(kComentarioNaoConfiavel) ||
        !linhas[2].starts_with(kComentarioConfiavel)) {
        Recusar(kMotivoIncompleto);
    }
    TArquivoMinisig minisig;
    const auto assinatura = Base64DaLinha(linhas[1]);
    if (assinatura.size() != 2 + minisig.Id.size() + minisig.Assinatura.size()) {
        Recusar(kMotivoTamanho);
    }
    minisig.Algoritmo.assign(assinatura.begin(), assinatura.begin() + 2);
    std::copy_n(assinatura.begin() + 2, minisig.Id.size(), minisig.Id.begin());
    std::copy_n(assinatura.begin() + 2 + minisig.Id.size(), minisig.Assinatura.size(),
                minisig.Assinatura.begin());
    minisig.Comentario = linhas[2].substr(kComentarioConfiavel.size());
    const auto global = Base64DaLinha(linhas[3]);
    if (global.size() != minisig.AssinaturaDoComentario.size()) {
        Recusar(kMotivoTamanhoDoComentario);
    }
    std::copy(global.begin(), global.end(), minisig.AssinaturaDoComentario.begin());
    return minisig;
}

std::ifstream Abrir(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        Recusar(kMotivoIlegivel);
    }
    return entrada;
}

// BLAKE2b-512 of the file, read in blocks: packages can be large.
std::array<unsigned char, crypto_generichash_BYTES_MAX> Blake2b(
    const std::filesystem::path& arquivo) {
    std::ifstream entrada = Abrir(arquivo);
    crypto_generichash_state estado;
    crypto_generichash_init(&estado, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> bloco(1 << 16);
    while (entrada) {
        entrada.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(bloco.data()),
                                  static_cast<unsigned long long>(entrada.gcount()));
    }
    if (!entrada.eof()) {
        Recusar(kMotivoIlegivel);
    }
    std::array<unsigned char, crypto_generichash_BYTES_MAX> resumo{};
    crypto_generichash_final(&estado, resumo.data(), resumo.size());
    return resumo;
}

bool AssinaturaDoArquivoConfere(const std::filesystem::path& arquivo,
                                const TArquivoMinisig& minisig, const TChavePublica& chave) {
    if (minisig.Algoritmo == "ED") {
        const auto resumo = Blake2b(arquivo);
        return crypto_sign_verify_detached(minisig.Assinatura.data(), resumo.data(), resumo.size(),
                                           chave.Chave.data()) == 0;
    }
    if (minisig.Algoritmo == "Ed") {
        std::ifstream entrada = Abrir(arquivo);
        const std::vector<unsigned char> conteudo{std::istreambuf_iterator<char>(entrada), {}};
        return crypto_sign_verify_detached(minisig.Assinatura.data(), conteudo.data(),
                                           conteudo.size(), chave.Chave.data()) == 0;
    }
    Recusar(kMotivoAlgoritmo);
}

}  // namespace

std::string VerificarAssinatura(const std::filesystem::path& arquivo, std::string_view texto,
                                const TChavesPublicas& chaves) {
    if (sodium_init() < 0) {
        Recusar(kMotivoLibsodium);
    }
    const TArquivoMinisig minisig = LerMinisig(texto);
    const auto chave = std::find_if(chaves.begin(), chaves.end(),
                                    [&](const TChavePublica& c) { return c.Id == minisig.Id; });
    if (chave == chaves.end()) {
        Recusar(kMotivoChave);
    }
    if (!AssinaturaDoArquivoConfere(arquivo, minisig, *chave)) {
        Recusar(kMotivoNaoConfere);
    }
    // The trusted comment is signed together with the file's signature.
    std::vector<unsigned char> global(minisig.Assinatura.begin(), minisig.Assinatura.end());
    global.insert(global.end(), minisig.Comentario.begin(), minisig.Comentario.end());
    if (crypto_sign_verify_detached(minisig.AssinaturaDoComentario.data(), global.data(),
                                    global.size(), chave->Chave.data()) != 0) {
        Recusar(kMotivoComentario);
    }
    return minisig.Comentario;
}

bool ComentarioNomeiaTag(std::string_view comentario, std::string_view tag) {
    const std::string procurada = "tag:" + std::string(tag);
    while (!comentario.empty()) {
        const auto inicio = comentario.find_first_not_of(" \t");
        if (inicio == comentario.npos) {
            break;
        }
        comentario.remove_prefix(inicio);
        const auto fim = comentario.find_first_of(" \t");
        if (comentario.substr(0, fim) == procurada) {
            return true;
        }
        comentario = fim == comentario.npos ? std::string_view() : comentario.substr(fim);
    }
    return false;
}
