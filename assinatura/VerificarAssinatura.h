#pragma once

#include "assinatura/TChavePublica.h"
#include "net/TCodigoDaFalha.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A signed file's bytes as the caller holds them open: its length, and a read of up to tamanho
// of them from deslocamento (fewer only at its end; throws when it cannot read).
struct TArquivoAssinado {
    std::uint64_t Tamanho = 0;
    std::function<std::size_t(std::uint64_t deslocamento, unsigned char* destino,
                              std::size_t tamanho)>
        Ler;
};

// The most a legacy signature ("Ed", over the whole file rather than its hash) may cover: such
// a file is verified from memory, and minisign has signed pre-hashed by default for years.
inline constexpr std::uint64_t kLimiteDaAssinaturaLegada = std::uint64_t{8} << 20;

// Checks arquivo against the text of its minisign signature file: the signature's key id names
// one of chaves, and both the file's signature (pre-hashed "ED", or the legacy "Ed" over the
// whole file, refused above kLimiteDaAssinaturaLegada before a byte is read) and the trusted
// comment's signature verify with that key. Returns the trusted comment, as bytes. Throws
// TErroDoNucleo otherwise (AssinaturaRecusadaPor, with the Motivo… code inside).
std::string VerificarAssinatura(const TArquivoAssinado& arquivo, std::string_view minisig,
                                const TChavesPublicas& chaves);

// Why the trusted comment does not tie the signature to the release tag and the file named
// arquivo (AssinaturaSemVersao, AssinaturaDeOutraVersao, AssinaturaSemArquivo or
// AssinaturaDeOutroArquivo), or nothing when it does: among its words (separated by blanks, as
// a publisher writes "tag:<tag> file:<name>" with minisign -t) it must carry "tag:<tag>" and
// "file:<arquivo>", and no "tag:" or "file:" word naming another. An empty tag or name is
// never tied to.
std::optional<TCodigoDaFalha> MotivoDoComentarioRecusado(std::string_view comentario,
                                                         std::string_view tag,
                                                         std::string_view arquivo);

// The release tag the trusted comment names in its "tag:" word, or nothing when it names none
// or more than one.
std::optional<std::string_view> TagDoComentario(std::string_view comentario);
