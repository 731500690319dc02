#pragma once

#include "install/TConteudoPublicado.h"
#include "net/TErroDoNucleo.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TArquivoProprio;

// Something other than a regular file stands at an entry's name (EntradaNaoComum).
class TEntradaNaoComum : public TErroDoNucleo {
public:
    using TErroDoNucleo::TErroDoNucleo;
};

// The shop's cache: a folder several computers share, holding files by their SHA-256, never
// trusted. Its layout:
//   <pasta>/sha256/<64 lower-case hex>          the file's bytes
//   <pasta>/sha256/<64 lower-case hex>.minisig  its signature, when it had one
//   <pasta>/sha256/<64 lower-case hex>.claim    a computer downloading it now (its name)
//   <pasta>/sha256/.korvane-*.part              a copy on its way in
// An entry's modification time is its last use: AbrirEntrada's caller touches it on each hit
// (MarcarUso), so the least recently used entries are those with the oldest times.
// Whoever reads an entry checks it as a download is checked; the store only keeps the bytes
// where they belong and never replaces an entry that is there.
class TCacheDaLoja {
public:
    explicit TCacheDaLoja(std::filesystem::path pasta);

    const std::filesystem::path& Pasta() const { return FPasta; }
    std::filesystem::path PastaDasEntradas() const { return FPasta / "sha256"; }
    std::filesystem::path CaminhoDaEntrada(std::string_view hex) const;
    std::filesystem::path CaminhoDaAssinatura(std::string_view hex) const;
    std::filesystem::path CaminhoDaReivindicacao(std::string_view hex) const;

    // The entry, opened without following a link: null when there is none. Anything but a
    // regular file at its name (a link, a folder, a FIFO) throws TEntradaNaoComum and is not
    // followed; a regular file that cannot be opened throws std::system_error.
    std::unique_ptr<TArquivoProprio> AbrirEntrada(std::string_view hex) const;
    // The signature kept beside the entry (at most a minisign file's size); none when absent
    // or unreadable.
    std::optional<std::string> LerAssinatura(std::string_view hex) const;
    // Records a hit: the entry's time becomes now. Failures are ignored: a read-only cache
    // still serves.
    void MarcarUso(std::string_view hex) const;

    // Copies arquivo (read through its handle) in under a temporary name and gives it the
    // entry's name, with assinatura beside it when given (written first, so an entry with a
    // signature is never seen without it). An entry already there stays as it is. Throws
    // TErroDoNucleo with the system's failure.
    void Guardar(std::string_view hex, const TArquivoProprio& arquivo,
                 const std::optional<std::string>& assinatura) const;
    // Removes the entry, its signature and whatever else stands at their names. Throws
    // TErroDoNucleo when they cannot be removed.
    void Descartar(std::string_view hex) const;

private:
    std::filesystem::path FPasta;
};

// The lower-case hex a published file is kept under: that of its SHA-256 digest; none when it
// has none, so the file never goes through the cache.
std::optional<std::string> ChaveNaLoja(const TConteudoPublicado& publicado);
