#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>

// A file this process writes, then reads back and renames through the same handle, that
// cannot lead into another one: its name is never followed through a symbolic link or
// junction, and a file with a second hard link is refused, so a name planted in a shared
// folder cannot send the bytes into someone else's file. On Windows nobody else may write,
// rename or delete it while it is open, so what was checked through it is what is used.
class TArquivoProprio {
public:
    // Creates arquivo, which must not exist yet. Throws std::system_error.
    static std::unique_ptr<TArquivoProprio> Criar(const std::filesystem::path& arquivo);
    // The existing file, positioned at its end; null when it is missing or is anything but a
    // regular file with one name.
    static std::unique_ptr<TArquivoProprio> Reabrir(const std::filesystem::path& arquivo);
    // An existing regular file, for reading only (Saida refuses to write); with umNome, one
    // with a second hard link is refused too. Throws std::system_error.
    static std::unique_ptr<TArquivoProprio> AbrirParaLer(const std::filesystem::path& arquivo,
                                                         bool umNome = false);
    ~TArquivoProprio();
    TArquivoProprio(const TArquivoProprio&) = delete;
    TArquivoProprio& operator=(const TArquivoProprio&) = delete;

    // Its name when opened, or the one Renomear gave it.
    const std::filesystem::path& Caminho() const;

    std::ostream& Saida();
    // Cut to tamanho bytes; writing goes on from there.
    std::error_code Cortar(std::uintmax_t tamanho);
    // Writes out what is buffered and waits until it is on the disk.
    std::error_code GravarNoDisco();
    // The name still leads to this very file (nobody swapped it since).
    bool EstaEm(const std::filesystem::path& arquivo) const;

    // Up to tamanho bytes from deslocamento, read from the disk (flush Saida first); fewer only
    // at the end. Leaves where Saida writes as it was. Throws std::system_error.
    std::size_t LerEm(std::uint64_t deslocamento, void* destino, std::size_t tamanho) const;
    std::uint64_t Tamanho() const;
    // Gives this very file the name destino, over whatever is there: on Windows through the
    // handle; elsewhere the names before and after are checked to be this file, and a file
    // found swapped in at destino is removed.
    std::error_code Renomear(const std::filesystem::path& destino);

    struct TImpl;

private:
    explicit TArquivoProprio(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};
