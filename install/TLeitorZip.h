#pragma once

#include "install/TLocaleUtf8.h"

#include <memory>
#include <string>

struct archive;
struct archive_entry;
class TArquivoProprio;

// Reads a ZIP file entry by entry through libarchive, from the handle it is given (which must
// outlive it), so what is read is what that handle checked.
class TLeitorZip {
public:
    // Throws "Arquivo ZIP inválido." when the file is not a readable ZIP.
    explicit TLeitorZip(const TArquivoProprio& arquivo);
    ~TLeitorZip();
    TLeitorZip(const TLeitorZip&) = delete;
    TLeitorZip& operator=(const TLeitorZip&) = delete;

    // Moves to the next entry's header; false at the end. Throws "Arquivo ZIP inválido.", for
    // a warning too: libarchive warns about headers it could only partly read.
    bool Proxima();

    archive* Handle() const { return FLeitor.get(); }
    archive_entry* Entrada() const { return FEntrada; }

    // Stored path in UTF-8. Throws "Arquivo ZIP inválido." for a name that cannot be read.
    std::string Caminho() const;

    struct TFonte;

private:
    struct TLiberar {
        void operator()(archive* leitor) const;
    };

    TLocaleUtf8 FLocale;             // first in, last out: it must cover the reader's whole life
    std::unique_ptr<TFonte> FFonte;  // what libarchive reads through; outlives FLeitor
    std::unique_ptr<archive, TLiberar> FLeitor;
    archive_entry* FEntrada = nullptr;  // owned by FLeitor, valid until the next Proxima
};
