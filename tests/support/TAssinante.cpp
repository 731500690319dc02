/*
 * Makes a fresh Ed25519 key pair with a random 8-byte key id when constructed, then writes
 * minisign's text forms with it. The first form is the public key line. The second is a signature
 * file: its first line signs the file's bytes (or their BLAKE2b-512 hash), and its second line
 * signs that signature followed by the trusted comment. Assinar reads the file again on every
 * call.
 */
#include "tests/support/TAssinante.h"

#include <sodium.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

std::string Base64(const std::vector<unsigned char>& bytes) {
    std::string texto(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL),
                      '\0');
    sodium_bin2base64(texto.data(), texto.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    texto.resize(texto.size() - 1);  // its terminating zero
    return texto;
}

// Reads the whole file in binary mode, so the bytes signed are exactly those on disk.
std::vector<unsigned char> Ler(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), {}};
}

}  // namespace

TAssinante::TAssinante() {
    // sodium_init has to succeed before any other libsodium call, so a failure throws before any
    // key is made.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium");
    }
    randombytes_buf(FId, sizeof FId);
    crypto_sign_keypair(FPublica, FSecreta);
}

std::string TAssinante::ChavePublica() const {
    std::vector<unsigned char> bytes = {'E', 'd'};
    bytes.insert(bytes.end(), FId, FId + sizeof FId);
    bytes.insert(bytes.end(), FPublica, FPublica + sizeof FPublica);
    // The 2 + 8 + 32 = 42 bytes encode to 56 base64 characters.
    return Base64(bytes);
}

std::string TAssinante::Assinar(const std::filesystem::path& arquivo, std::string_view comentario,
                                bool legado) const {
    std::vector<unsigned char> mensagem = Ler(arquivo);
    if (!legado) {
        // crypto_generichash_BYTES_MAX is 64, so the "ED" form signs a 64-byte BLAKE2b digest,
        // while the legacy "Ed" form signs the raw file bytes.
        std::vector<unsigned char> resumo(crypto_generichash_BYTES_MAX);
        crypto_generichash(resumo.data(), resumo.size(), mensagem.data(), mensagem.size(), nullptr,
                           0);
        mensagem = resumo;
    }
    std::vector<unsigned char> assinatura(crypto_sign_BYTES);
    crypto_sign_detached(assinatura.data(), nullptr, mensagem.data(), mensagem.size(), FSecreta);

    // Tag, key id and the 64-byte signature make 74 bytes, written as 100 base64 characters. A
    // verifier matches this key id against the one in ChavePublica.
    std::vector<unsigned char> linha = {'E', static_cast<unsigned char>(legado ? 'd' : 'D')};
    linha.insert(linha.end(), FId, FId + sizeof FId);
    linha.insert(linha.end(), assinatura.begin(), assinatura.end());

    // The global signature covers the file signature followed by the trusted comment's bytes, so
    // editing the trusted comment makes verification fail.
    std::vector<unsigned char> global = assinatura;
    global.insert(global.end(), comentario.begin(), comentario.end());
    std::vector<unsigned char> assinaturaGlobal(crypto_sign_BYTES);
    crypto_sign_detached(assinaturaGlobal.data(), nullptr, global.data(), global.size(), FSecreta);
    return "untrusted comment: signature from a test key\n" + Base64(linha) +
           "\ntrusted comment: " + std::string(comentario) + "\n" + Base64(assinaturaGlobal) + "\n";
}
