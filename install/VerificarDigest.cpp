/*
 * Checks a downloaded file against what the release published: a SHA-256 digest when one is given,
 * else the published size, else nothing. The file is hashed in 64 KiB blocks read by offset
 * through its handle, and the hash is put in lower-case hex. The published hex is lowered before
 * the comparison, so either case matches.
 */
#include "install/VerificarDigest.h"

#include "net/TextoAscii.h"

#include "install/Caminhos.h"
#include "net/TErroDoNucleo.h"
#include "platform/Sha256.h"
#include "platform/TArquivoProprio.h"

#include <array>
#include <optional>
#include <system_error>

namespace {

constexpr std::string_view kPrefixo = "sha256:";

// The expected hex in lower case, or nothing when the digest is not a SHA-256.
std::optional<std::string> Sha256Publicado(std::string_view digest) {
    // Exactly 71 characters are accepted: the 7 of the prefix and 64 hex digits for 32 bytes.
    // Anything else is treated as another kind of digest and yields nothing.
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

std::string EmHex(const std::array<unsigned char, 32>& bytes) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        // The high nibble comes first: byte 0xa7 gives "a7", so 32 bytes make the 64 digits
        // Sha256Publicado expects.
        hex += kDigitos[byte >> 4];
        hex += kDigitos[byte & 0x0f];
    }
    return hex;
}

}  // namespace

std::string Sha256DoArquivo(const TArquivoProprio& arquivo) {
    TSha256 sha;
    std::array<char, 64 * 1024> bloco;
    try {
        std::uint64_t lidos = 0;
        // A read of zero bytes, the end of the file, ends the loop. The offset advances by what
        // was actually read, so short reads are fine.
        while (const std::size_t n = arquivo.LerEm(lidos, bloco.data(), bloco.size())) {
            sha.Acrescentar(bloco.data(), n);
            lidos += n;
        }
    } catch (const std::system_error&) {
        throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoLido, {Utf8DeCaminho(arquivo.Caminho())});
    }
    return EmHex(sha.Concluir());
}

std::string Sha256DoArquivo(const std::filesystem::path& arquivo) {
    try {
        // Failing to open throws system_error, which is reported as ArquivoNaoLido just like a
        // failed read.
        return Sha256DoArquivo(*TArquivoProprio::AbrirParaLer(arquivo));
    } catch (const std::system_error&) {
        throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoLido, {Utf8DeCaminho(arquivo)});
    }
}

bool TemSha256(std::string_view digest) {
    return Sha256Publicado(digest).has_value();
}

void VerificarDigest(const TArquivoProprio& arquivo, const TConteudoPublicado& publicado) {
    if (const auto esperado = Sha256Publicado(publicado.Digest)) {
        if (Sha256DoArquivo(arquivo) != *esperado) {
            throw TErroDoNucleo(TCodigoDaFalha::ArquivoCorrompido);
        }
        return;
    }
    // With no SHA-256 and no published size there is nothing to compare, so the file passes.
    if (!publicado.Tamanho) {
        return;
    }
    std::uint64_t recebidos = 0;
    try {
        recebidos = arquivo.Tamanho();
    } catch (const std::system_error&) {
        throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoLido, {Utf8DeCaminho(arquivo.Caminho())});
    }
    // Example: 1000 bytes on disk against a published 1024 throws ArquivoIncompleto carrying 1000
    // and 1024.
    if (static_cast<std::int64_t>(recebidos) != *publicado.Tamanho) {
        throw TErroDoNucleo(TCodigoDaFalha::ArquivoIncompleto,
                            {static_cast<std::int64_t>(recebidos), *publicado.Tamanho});
    }
}
