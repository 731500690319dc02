#pragma once

#include <filesystem>

// The file a download is written to, next to its destination under the destination's name
// plus ".part", so the next attempt finds what an interrupted one received. Removed on
// destruction unless moved into place or kept for that next attempt.
class TArquivoTemporario {
public:
    explicit TArquivoTemporario(const std::filesystem::path& destino);
    ~TArquivoTemporario();
    TArquivoTemporario(const TArquivoTemporario&) = delete;
    TArquivoTemporario& operator=(const TArquivoTemporario&) = delete;

    const std::filesystem::path& Caminho() const { return FCaminho; }

    // Puts the file on the disk and renames it over the destination; afterwards the
    // destructor leaves it alone.
    void Confirmar();
    // Leaves the file where it is, for a download to pick up later.
    void Preservar() { FConfirmado = true; }

private:
    std::filesystem::path FDestino;
    std::filesystem::path FCaminho;
    bool FConfirmado = false;
};

// Copies origem over destino through the temporary name, so a failed copy (a full disk)
// leaves destino as it was. Throws the system's failure text.
void CopiarPorTemporario(const std::filesystem::path& origem, const std::filesystem::path& destino);
