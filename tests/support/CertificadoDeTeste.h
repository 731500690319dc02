#pragma once

#include <filesystem>

struct TCertificadoDeTeste {
    std::filesystem::path Certificado;  // PEM
    std::filesystem::path Chave;        // PEM, unencrypted
};

// A self-signed certificate for 127.0.0.1 and localhost, valid for a day, written into pasta.
// No system trusts it, which is the point.
TCertificadoDeTeste GerarCertificadoAutoassinado(const std::filesystem::path& pasta);
