#pragma once

#include "install/TLocaleUtf8.h"

#include <filesystem>
#include <memory>
#include <string>

struct archive;
struct archive_entry;

// Reads a ZIP file entry by entry through libarchive.
class TLeitorZip {
public:
    // Throws "Arquivo ZIP inválido." when the file is not a readable ZIP.
    explicit TLeitorZip(const std::filesystem::path& arquivo);

    // Moves to the next entry's header; false at the end. Throws "Arquivo ZIP inválido.", for
    // a warning too: libarchive warns about headers it could only partly read.
    bool Proxima();

    archive* Handle() const { return FLeitor.get(); }
    archive_entry* Entrada() const { return FEntrada; }

    // Stored path in UTF-8. Throws "Arquivo ZIP inválido." for a name that cannot be read.
    std::string Caminho() const;

private:
    struct TLiberar {
        void operator()(archive* leitor) const;
    };

    TLocaleUtf8 FLocale;  // first in, last out: it must cover the reader's whole life
    std::unique_ptr<archive, TLiberar> FLeitor;
    archive_entry* FEntrada = nullptr;  // owned by FLeitor, valid until the next Proxima
};
