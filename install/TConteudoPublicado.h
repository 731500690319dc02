#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TArquivoProprio;

// A last check of a downloaded file, read through its open handle while it still has its
// temporary name; throws to refuse it.
using TConferencia = std::function<void(const TArquivoProprio& arquivo)>;

// What the release list says about a file's bytes.
struct TConteudoPublicado {
    std::string Digest;                     // e.g. "sha256:<64 hex>"; other kinds are not checked
    std::optional<std::int64_t> Tamanho{};  // size in bytes, checked when there is no SHA-256
    TConferencia Conferir{};                // run after the digest, before the rename
    // The signature Conferir accepted, once it has; the shop cache keeps it beside the file.
    std::function<std::optional<std::string>()> AssinaturaConferida{};
    // Its name in the release, as the user knows it; empty: the destination's.
    std::string Nome{};

    // Conferir's check with a signature already at hand (the one the shop cache keeps beside
    // the file) instead of the published one; empty: no signature is checked.
    std::function<void(const TArquivoProprio& arquivo, const std::string& minisig)> ConferirCom{};
};
