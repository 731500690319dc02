#pragma once

#include <filesystem>

// A file under a unique name next to its destination; removed unless moved into place.
class TArquivoTemporario {
public:
    explicit TArquivoTemporario(const std::filesystem::path& destino);
    ~TArquivoTemporario();
    TArquivoTemporario(const TArquivoTemporario&) = delete;
    TArquivoTemporario& operator=(const TArquivoTemporario&) = delete;

    const std::filesystem::path& Caminho() const { return FCaminho; }

    // Renames the file over the destination; afterwards the destructor leaves it alone.
    void Confirmar();

private:
    std::filesystem::path FDestino;
    std::filesystem::path FCaminho;
    bool FConfirmado = false;
};
