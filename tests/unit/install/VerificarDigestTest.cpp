/*
 * Checks VerificarDigest on a file of a million a bytes opened through TArquivoProprio: a matching
 * sha256 digest in either letter case passes, a different one raises the corruption message, and
 * an empty, non-sha256 or malformed digest is not compared and passes.
 */
#include "install/VerificarDigest.h"
#include "platform/TArquivoProprio.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The FIPS 180 vector; a million bytes span many read blocks, the last one partial.
const std::string kMilhaoDeAs(1'000'000, 'a');
const std::string kSha256DoMilhao =
    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

std::string EmMaiusculas(std::string texto) {
    for (char& c : texto) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return texto;
}

struct TCasoDeDigest {
    std::string Digest;
    bool Aceito;
};

TEST(VerificarDigest, ConfereSoSha256Publicados) {
    const TPastaTemporaria pasta;
    const auto arquivo = pasta.Caminho() / "pacote.zip";
    Escrever(arquivo, kMilhaoDeAs);
    const std::string outro(64, '0');
    const std::vector<TCasoDeDigest> casos = {
        {"sha256:" + kSha256DoMilhao, true},
        {"sha256:" + EmMaiusculas(kSha256DoMilhao), true},
        {"sha256:" + outro, false},
        {"", true},
        {"sha512:" + outro, true},
        {"sha256:" + outro.substr(1), true},
        {"sha256:" + outro.substr(1) + "g", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Digest);
        const std::string erro = ErroDe(
            [&] { VerificarDigest(*TArquivoProprio::AbrirParaLer(arquivo), {caso.Digest}); });
        EXPECT_EQ(erro, caso.Aceito ? "" : "Arquivo corrompido: o SHA-256 não confere.");
    }
}

}  // namespace
