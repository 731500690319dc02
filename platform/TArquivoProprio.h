#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>

// A file this process writes that cannot lead into another one: its name is never followed
// through a symbolic link or junction, and a file with a second hard link is refused, so a
// name planted in a shared folder cannot send the bytes into someone else's file.
class TArquivoProprio {
public:
    // Creates arquivo, which must not exist yet. Throws std::system_error.
    static std::unique_ptr<TArquivoProprio> Criar(const std::filesystem::path& arquivo);
    // The existing file, positioned at its end; null when it is missing or is anything but a
    // regular file with one name.
    static std::unique_ptr<TArquivoProprio> Reabrir(const std::filesystem::path& arquivo);
    ~TArquivoProprio();
    TArquivoProprio(const TArquivoProprio&) = delete;
    TArquivoProprio& operator=(const TArquivoProprio&) = delete;

    std::ostream& Saida();
    // Cut to tamanho bytes; writing goes on from there.
    std::error_code Cortar(std::uintmax_t tamanho);
    // Writes out what is buffered and waits until it is on the disk.
    std::error_code GravarNoDisco();
    // The name still leads to this very file (nobody swapped it since).
    bool EstaEm(const std::filesystem::path& arquivo) const;

    struct TImpl;

private:
    explicit TArquivoProprio(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};
