/*
 * Verifies a file against a minisign signature text and reads the release tag and file name from
 * its trusted comment. VerificarAssinatura parses the first four lines into TArquivoMinisig and
 * picks the key with the signature's id. It then streams the file through LerTudo into either a
 * BLAKE2b hash or a memory buffer, and finally checks the trusted comment's own signature. Every
 * refusal goes through Recusar, which throws AssinaturaRecusadaPor with the specific Motivo code
 * nested. MotivoDoComentarioRecusado and TagDoComentario read the returned comment's words through
 * Palavra.
 */
#include "assinatura/VerificarAssinatura.h"

#include "assinatura/Base64.h"
#include "net/TErroDoNucleo.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::string_view kComentarioNaoConfiavel = "untrusted comment: ";
constexpr std::string_view kComentarioConfiavel = "trusted comment: ";

// motivo: one of the Motivo… codes.
[[noreturn]] void Recusar(TCodigoDaFalha motivo) {
    // The general code is thrown with the specific reason nested inside it.
    throw TErroDoNucleo(TCodigoDaFalha::AssinaturaRecusadaPor, {}, Falha(motivo));
}

// The parsed signature file: algorithm, key id and signature decoded from its second line, then
// the trusted comment text and the signature over signature plus comment.
struct TArquivoMinisig {
    std::string Algoritmo;  // "ED" pre-hashed, "Ed" legacy
    std::array<unsigned char, 8> Id{};
    std::array<unsigned char, crypto_sign_BYTES> Assinatura{};
    std::string Comentario;
    std::array<unsigned char, crypto_sign_BYTES> AssinaturaDoComentario{};
};

// Splits on '\n' and drops one trailing '\r' per line, so CRLF files parse alike; a final newline
// adds no empty line, so "a\r\nb\n" gives "a" and "b".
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

// Turns a decoding failure into a signature refusal with MotivoBase64.
std::vector<unsigned char> Base64DaLinha(std::string_view linha) {
    try {
        return DecodificarBase64(linha);
    } catch (const std::runtime_error&) {
        Recusar(TCodigoDaFalha::MotivoBase64);
    }
}

TArquivoMinisig LerMinisig(std::string_view texto) {
    const auto linhas = Linhas(texto);
    // Only the first four lines are read; the untrusted comment's text is never checked, and
    // further lines are allowed.
    if (linhas.size() < 4 || !linhas[0].starts_with(kComentarioNaoConfiavel) ||
        !linhas[2].starts_with(kComentarioConfiavel)) {
        Recusar(TCodigoDaFalha::MotivoIncompleto);
    }
    TArquivoMinisig minisig;
    const auto assinatura = Base64DaLinha(linhas[1]);
    // 74 bytes: 2 of algorithm, 8 of key id and 64 of signature.
    if (assinatura.size() != 2 + minisig.Id.size() + minisig.Assinatura.size()) {
        Recusar(TCodigoDaFalha::MotivoTamanho);
    }
    minisig.Algoritmo.assign(assinatura.begin(), assinatura.begin() + 2);
    std::copy_n(assinatura.begin() + 2, minisig.Id.size(), minisig.Id.begin());
    std::copy_n(assinatura.begin() + 2 + minisig.Id.size(), minisig.Assinatura.size(),
                minisig.Assinatura.begin());
    // The comment is kept exactly as signed after its prefix, blanks included, since the global
    // signature covers these bytes.
    minisig.Comentario = linhas[2].substr(kComentarioConfiavel.size());
    const auto global = Base64DaLinha(linhas[3]);
    if (global.size() != minisig.AssinaturaDoComentario.size()) {
        Recusar(TCodigoDaFalha::MotivoTamanhoDoComentario);
    }
    std::copy(global.begin(), global.end(), minisig.AssinaturaDoComentario.begin());
    return minisig;
}

// Every byte of the file, in blocks, to consumir; refuses a file that ends early or grows.
template <typename TConsumir>
void LerTudo(const TArquivoAssinado& arquivo, TConsumir consumir) {
    // Fixed 64 KiB blocks keep the pre-hashed path's memory the same whatever the file's size.
    std::vector<unsigned char> bloco(1 << 16);
    std::uint64_t lidos = 0;
    try {
        // Reads stop at Tamanho, so bytes beyond it are never passed on.
        while (lidos < arquivo.Tamanho) {
            const std::size_t pedido = static_cast<std::size_t>(
                std::min<std::uint64_t>(bloco.size(), arquivo.Tamanho - lidos));
            const std::size_t n = arquivo.Ler(lidos, bloco.data(), pedido);
            // A zero-byte read means the file ended early; the size check below then refuses it.
            if (n == 0) {
                break;
            }
            consumir(bloco.data(), n);
            lidos += n;
        }
    } catch (const std::exception&) {
        Recusar(TCodigoDaFalha::MotivoIlegivel);
    }
    if (lidos != arquivo.Tamanho) {
        Recusar(TCodigoDaFalha::MotivoIlegivel);
    }
}

bool AssinaturaDoArquivoConfere(const TArquivoAssinado& arquivo, const TArquivoMinisig& minisig,
                                const TChavePublica& chave) {
    // Pre-hashed: the file is hashed with 64-byte BLAKE2b block by block, and the signature is
    // checked over that digest.
    if (minisig.Algoritmo == "ED") {
        crypto_generichash_state estado;
        crypto_generichash_init(&estado, nullptr, 0, crypto_generichash_BYTES_MAX);
        LerTudo(arquivo, [&](const unsigned char* bytes, std::size_t n) {
            crypto_generichash_update(&estado, bytes, n);
        });
        std::array<unsigned char, crypto_generichash_BYTES_MAX> resumo{};
        crypto_generichash_final(&estado, resumo.data(), resumo.size());
        return crypto_sign_verify_detached(minisig.Assinatura.data(), resumo.data(), resumo.size(),
                                           chave.Chave.data()) == 0;
    }
    if (minisig.Algoritmo == "Ed") {
        // Checked over the whole file at once: a large one would take its size in memory.
        if (arquivo.Tamanho > kLimiteDaAssinaturaLegada) {
            Recusar(TCodigoDaFalha::MotivoLegadaGrandeDemais);
        }
        std::vector<unsigned char> conteudo;
        // Tamanho is at most 8 MiB here, so the cast cannot truncate and one allocation holds the
        // whole file.
        conteudo.reserve(static_cast<std::size_t>(arquivo.Tamanho));
        LerTudo(arquivo, [&](const unsigned char* bytes, std::size_t n) {
            conteudo.insert(conteudo.end(), bytes, bytes + n);
        });
        return crypto_sign_verify_detached(minisig.Assinatura.data(), conteudo.data(),
                                           conteudo.size(), chave.Chave.data()) == 0;
    }
    // An unknown algorithm is refused outright rather than reported as a mismatch.
    Recusar(TCodigoDaFalha::MotivoAlgoritmo);
}

// Whether the words of comentario with prefixo carry valor, and it alone.
enum class TPalavra { Ausente, Outra, Certa };
// Scans blank-separated words; the first word with prefixo whose rest differs from valor returns
// Outra at once. With "tag:" and "v1": "tag:v1 file:a" gives Certa, "tag:v1 tag:v2" gives Outra,
// "file:a" gives Ausente. An empty valor turns any prefixed word into Outra.
TPalavra Palavra(std::string_view comentario, std::string_view prefixo, std::string_view valor) {
    TPalavra achada = TPalavra::Ausente;
    while (!comentario.empty()) {
        const auto inicio = comentario.find_first_not_of(" \t");
        if (inicio == comentario.npos) {
            break;
        }
        comentario.remove_prefix(inicio);
        const auto fim = comentario.find_first_of(" \t");
        const std::string_view palavra = comentario.substr(0, fim);
        if (palavra.starts_with(prefixo)) {
            if (valor.empty() || palavra.substr(prefixo.size()) != valor) {
                return TPalavra::Outra;
            }
            achada = TPalavra::Certa;
        }
        comentario = fim == comentario.npos ? std::string_view() : comentario.substr(fim);
    }
    return achada;
}

}  // namespace

std::string VerificarAssinatura(const TArquivoAssinado& arquivo, std::string_view texto,
                                const TChavesPublicas& chaves) {
    // libsodium must be initialised before the hash and signature calls; a negative result means
    // it could not be.
    if (sodium_init() < 0) {
        Recusar(TCodigoDaFalha::MotivoLibsodium);
    }
    const TArquivoMinisig minisig = LerMinisig(texto);
    // The first key whose 8-byte id equals the signature's is used, so a signature from a key not
    // in chaves is refused before any byte of the file is read.
    const auto chave = std::find_if(chaves.begin(), chaves.end(),
                                    [&](const TChavePublica& c) { return c.Id == minisig.Id; });
    if (chave == chaves.end()) {
        Recusar(TCodigoDaFalha::MotivoChave);
    }
    if (!AssinaturaDoArquivoConfere(arquivo, minisig, *chave)) {
        Recusar(TCodigoDaFalha::MotivoNaoConfere);
    }
    // The trusted comment is signed together with the file's signature.
    std::vector<unsigned char> global(minisig.Assinatura.begin(), minisig.Assinatura.end());
    global.insert(global.end(), minisig.Comentario.begin(), minisig.Comentario.end());
    if (crypto_sign_verify_detached(minisig.AssinaturaDoComentario.data(), global.data(),
                                    global.size(), chave->Chave.data()) != 0) {
        Recusar(TCodigoDaFalha::MotivoComentario);
    }
    return minisig.Comentario;
}

std::optional<TCodigoDaFalha> MotivoDoComentarioRecusado(std::string_view comentario,
                                                         std::string_view tag,
                                                         std::string_view arquivo) {
    // The tag is checked before the file name, so a comment wrong on both reports the tag.
    switch (Palavra(comentario, "tag:", tag)) {
        case TPalavra::Ausente:
            return TCodigoDaFalha::AssinaturaSemVersao;
        case TPalavra::Outra:
            return TCodigoDaFalha::AssinaturaDeOutraVersao;
        case TPalavra::Certa:
            break;
    }
    switch (Palavra(comentario, "file:", arquivo)) {
        case TPalavra::Ausente:
            return TCodigoDaFalha::AssinaturaSemArquivo;
        case TPalavra::Outra:
            return TCodigoDaFalha::AssinaturaDeOutroArquivo;
        case TPalavra::Certa:
            break;
    }
    return std::nullopt;
}

std::optional<std::string_view> TagDoComentario(std::string_view comentario) {
    constexpr std::string_view kPrefixo = "tag:";
    // Only a "tag:" at the start or after a space or tab counts, so "xtag:v1" is skipped and the
    // search goes on.
    for (std::size_t inicio = comentario.find(kPrefixo); inicio != comentario.npos;
         inicio = comentario.find(kPrefixo, inicio + 1)) {
        if (inicio == 0 || comentario[inicio - 1] == ' ' || comentario[inicio - 1] == '\t') {
            const std::string_view resto = comentario.substr(inicio + kPrefixo.size());
            const std::string_view tag = resto.substr(0, resto.find_first_of(" \t"));
            // The value found is rechecked against every word: a second "tag:" with another value,
            // or an empty value, gives nothing.
            if (Palavra(comentario, kPrefixo, tag) != TPalavra::Certa) {
                return std::nullopt;
            }
            return tag;
        }
    }
    return std::nullopt;
}
