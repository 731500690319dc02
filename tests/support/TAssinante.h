#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A minisign key pair made for one test, which signs files as minisign does.
class TAssinante {
public:
    TAssinante();

    // The base64 line of this key's minisign.pub.
    std::string ChavePublica() const;

    // The text of arquivo's .minisig with comentario as its trusted comment; legado: the
    // "Ed" form over the whole file instead of its BLAKE2b-512.
    std::string Assinar(const std::filesystem::path& arquivo, std::string_view comentario,
                        bool legado = false) const;

private:
    unsigned char FId[8];
    unsigned char FPublica[32];
    unsigned char FSecreta[64];
};
