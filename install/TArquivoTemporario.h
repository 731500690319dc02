#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

class TArquivoProprio;

// The file a download is written to, next to its destination under a hidden name of our own
// (".korvane-" and a short hash of the destination's name, ".part"), so it can be no
// published file's name, fits wherever the destination fits, and the next attempt finds what
// an interrupted one received. Only a regular file this process created or verified is
// written: a link planted at the name is never followed. Removed on destruction unless moved
// into place or kept for that next attempt.
class TArquivoTemporario {
public:
    explicit TArquivoTemporario(const std::filesystem::path& destino);
    ~TArquivoTemporario();
    TArquivoTemporario(const TArquivoTemporario&) = delete;
    TArquivoTemporario& operator=(const TArquivoTemporario&) = delete;

    const std::filesystem::path& Caminho() const { return FCaminho; }

    // Opens the file and returns how many bytes of an earlier attempt it goes on from: with
    // continuar, those of a partial file that passes the checks; otherwise, or when it does
    // not pass, 0 and a new empty file. Throws ArquivoNaoCriado.
    std::int64_t Abrir(bool continuar);
    std::ostream& Saida();
    // Keeps the first tamanho bytes and writes on from there. Throws.
    void Cortar(std::uintmax_t tamanho);
    // The open file, to check what was written (after Saida is flushed); after Abrir.
    const TArquivoProprio& Arquivo() const { return *FArquivo; }

    // Puts the file on the disk and renames it, through its handle, over the destination;
    // returns it still open there, so what was checked is what is used. Afterwards the
    // destructor leaves it alone.
    std::unique_ptr<TArquivoProprio> Confirmar();
    // Leaves the file where it is, for a download to pick up later.
    void Preservar() { FConfirmado = true; }

private:
    std::filesystem::path FDestino;
    std::filesystem::path FCaminho;
    std::unique_ptr<TArquivoProprio> FArquivo;
    bool FConfirmado = false;
};

// ".korvane-" and 12 hex digits of the name's hash, then ".part", beside destino.
std::filesystem::path CaminhoTemporarioDe(const std::filesystem::path& destino);

// Copies origem, read through its open handle, over destino through the temporary name, so a
// failed copy (a full disk) leaves destino as it was. Throws the system's failure.
void CopiarPorTemporario(const TArquivoProprio& origem, const std::filesystem::path& destino);
