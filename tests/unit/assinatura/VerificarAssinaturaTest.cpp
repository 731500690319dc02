/*
 * Tests VerificarAssinatura on signatures from the test signer TAssinante and from the minisign
 * tool. A signature that holds must return its trusted comment, and a std::runtime_error must be
 * thrown for altered bytes, signatures or keys, or for a legacy signature over a large file. Two
 * further suites cover MotivoDoComentarioRecusado, which matches the trusted comment against a
 * version tag and a file name, and LerChavePublica. Each fixture test starts from a temporary
 * folder holding a package file with fixed content, which is signed on demand.
 */
#include "assinatura/VerificarAssinatura.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TAssinante.h"
#include "tests/support/TPastaTemporaria.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

void Gravar(const fs::path& caminho, const std::string& texto) {
    std::ofstream(caminho, std::ios::binary) << texto;
}

// The file's bytes as they are now, read as the installation reads its open file.
TArquivoAssinado DoArquivo(const fs::path& caminho) {
    // Takes a snapshot of the file: the bytes are shared with the reader lambda so they outlive
    // this call, and later writes to the file do not change what it returns. Reads past the end
    // are clamped, so with 10 bytes, de 8 and tamanho 5 give n = 2, and de 12 gives 0.
    const auto bytes = std::make_shared<const std::string>(Ler(caminho));
    return {bytes->size(), [bytes](std::uint64_t de, unsigned char* destino, std::size_t tamanho) {
                const std::size_t n = std::min<std::size_t>(
                    tamanho, bytes->size() - std::min<std::size_t>(de, bytes->size()));
                std::copy_n(bytes->data() + de, n, destino);
                return n;
            }};
}

class VerificarAssinaturaTest : public testing::Test {
protected:
    // FPasta is declared before FArquivo, so the folder already exists when this path is built
    // from it.
    VerificarAssinaturaTest() : FArquivo(FPasta.Caminho() / "Tervalo-2.0.zip") {
        Gravar(FArquivo, "conteúdo do pacote");
    }

    // Pins only FAssinante's key, so a signature from any other signer must fail.
    TChavesPublicas Fixadas() const { return {LerChavePublica(FAssinante.ChavePublica())}; }

    TPastaTemporaria FPasta;
    fs::path FArquivo;
    TAssinante FAssinante;
};

TEST_F(VerificarAssinaturaTest, AceitaAsDuasFormasEDevolveOComentario) {
    // Both the current and the legacy signature forms must return the trusted comment unchanged.
    for (const bool legado : {false, true}) {
        const std::string minisig = FAssinante.Assinar(FArquivo, "tag:sistema.2.0", legado);
        EXPECT_EQ(VerificarAssinatura(DoArquivo(FArquivo), minisig, Fixadas()), "tag:sistema.2.0");
    }
}

TEST_F(VerificarAssinaturaTest, RecusaQualquerAlteracao) {
    const std::string bom = FAssinante.Assinar(FArquivo, "tag:sistema.2.0");
    const auto linhas = [&](int n) {  // offset of line n (0-based) in bom
        std::size_t pos = 0;
        for (int i = 0; i < n; ++i) {
            pos = bom.find('\n', pos) + 1;
        }
        return pos;
    };
    TAssinante outro;
    const struct {
        const char* Caso;
        std::function<std::string()> Minisig;
        std::string Conteudo;
        TChavesPublicas Chaves;
    } casos[] = {
        {"other bytes", [&] { return bom; }, "conteúdo trocado", Fixadas()},
        {"trusted comment changed",
         [&] {
             std::string s = bom;
             // 15 is the length of "tag:sistema.2.0", so only the version digits change.
             return s.replace(s.find("tag:sistema.2.0"), 15, "tag:sistema.9.9");
         },
         "", Fixadas()},
        {"another key", [&] { return outro.Assinar(FArquivo, "tag:sistema.2.0"); }, "", Fixadas()},
        {"no key pinned", [&] { return bom; }, "", {}},
        {"file signature flipped",
         [&] {
             std::string s = bom;
             // Toggling between 'A' and 'B' always changes the character, whatever it was before.
             char& c = s[linhas(1) + 40];
             c = c == 'A' ? 'B' : 'A';
             return s;
         },
         "", Fixadas()},
        {"cut before the comment's signature", [&] { return bom.substr(0, linhas(3)); }, "",
         Fixadas()},
        {"cut inside the comment's signature", [&] { return bom.substr(0, linhas(3) + 20); }, "",
         Fixadas()},
        {"cut inside the file's signature", [&] { return bom.substr(0, linhas(1) + 30); }, "",
         Fixadas()},
        {"empty", [] { return std::string(); }, "", Fixadas()},
        {"unknown algorithm",
         [&] {
             std::string s = bom;
             s[linhas(1) + 2] = 'Z';  // "RUQ..." -> "RUZ...": the "D" of "ED" changes
             return s;
         },
         "", Fixadas()},
    };
    // Each case builds its minisig before the file is rewritten, so "other bytes" pairs a
    // signature of the original content with new content. The file is restored after every case,
    // so the next one starts from the signed bytes.
    for (const auto& caso : casos) {
        const std::string minisig = caso.Minisig();
        if (!caso.Conteudo.empty()) {
            Gravar(FArquivo, caso.Conteudo);
        }
        EXPECT_THROW(VerificarAssinatura(DoArquivo(FArquivo), minisig, caso.Chaves),
                     std::runtime_error)
            << caso.Caso;
        Gravar(FArquivo, "conteúdo do pacote");
    }
}

// What the minisign tool itself writes, pre-hashed and legacy, with its key file.
TEST_F(VerificarAssinaturaTest, AceitaOQueOMinisignAssina) {
    // Needs the minisign tool on the PATH and a POSIX shell for the quoting and /dev/null. The key
    // is made without a password (-W), so no prompt blocks the test.
    const fs::path pub = FPasta.Caminho() / "minisign.pub";
    const fs::path sec = FPasta.Caminho() / "minisign.key";
    const std::string pasta = FPasta.Caminho().string();
    ASSERT_EQ(std::system(("minisign -G -W -q -p '" + pub.string() + "' -s '" + sec.string() +
                           "' >/dev/null")
                              .c_str()),
              0);
    // The public key is the 56 characters that start the second line of the .pub file.
    const std::string chave = Ler(pub).substr(Ler(pub).find('\n') + 1, 56);
    for (const char* forma : {"", "-l"}) {
        ASSERT_EQ(std::system(("minisign -S -q " + std::string(forma) + " -s '" + sec.string() +
                               "' -t 'tag:manager.1.0.7.0' -m '" + FArquivo.string() + "'")
                                  .c_str()),
                  0);
        // minisign writes the signature next to the file and replaces it on each pass, so each
        // loop reads the form it just made.
        const std::string minisig = Ler(FArquivo.string() + ".minisig");
        EXPECT_EQ(VerificarAssinatura(DoArquivo(FArquivo), minisig, {LerChavePublica(chave)}),
                  "tag:manager.1.0.7.0")
            << forma;
    }
}

// A legacy signature is checked from memory: a large file is refused before any byte is read.
TEST_F(VerificarAssinaturaTest, AssinaturaLegadaDeArquivoGrandeERecusadaSemLer) {
    const std::string minisig = FAssinante.Assinar(FArquivo, "tag:sistema.2.0", true);
    int leituras = 0;
    // The size is 3 GiB, far above the 8 MB limit. Any read would increment leituras and throw, so
    // leituras staying at 0 shows that the size alone caused the refusal.
    const TArquivoAssinado grande{std::uint64_t{3} << 30,
                                  [&](std::uint64_t, unsigned char*, std::size_t) -> std::size_t {
                                      ++leituras;
                                      throw std::runtime_error("lido");
                                  }};
    try {
        VerificarAssinatura(grande, minisig, Fixadas());
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& erro) {
        // The refusal is checked through its user-facing text, so it must be the size-limit
        // failure and not some other error.
        EXPECT_EQ(TextoDaFalha(FalhaDe(erro)),
                  "Assinatura recusada: assinatura no formato antigo de um "
                  "arquivo acima de 8 MB.");
    }
    EXPECT_EQ(leituras, 0);
}

TEST(MotivoDoComentarioRecusado, ExigeAVersaoEOArquivoInteiros) {
    const char* kTag = "sistema.2.0";
    const char* kArquivo = "Tervalo-2.0.zip";
    const struct {
        std::string Comentario;
        const char* Tag;
        const char* Motivo;  // null: accepted
    } casos[] = {
        {"tag:sistema.2.0 file:Tervalo-2.0.zip", kTag, nullptr},
        {"file:Tervalo-2.0.zip\ttag:sistema.2.0 publicado por Jo\xe3o", kTag, nullptr},
        {"timestamp:1700000000\tfile:Tervalo-2.0.zip tag:sistema.2.0", kTag, nullptr},
        {"tag:sistema.1.0 file:Tervalo-2.0.zip", kTag, "feita para outra versão"},
        {"tag:sistema.2.0.1 file:Tervalo-2.0.zip", kTag, "feita para outra versão"},
        {"tag:sistema.2.0 tag:drivers.3.0 file:Tervalo-2.0.zip", kTag, "feita para outra versão"},
        {"xtag:sistema.2.0 file:Tervalo-2.0.zip", kTag,
         "o comentário confiável não nomeia a versão"},
        {"file:Tervalo-2.0.zip", kTag, "o comentário confiável não nomeia a versão"},
        {"tag: file:Tervalo-2.0.zip", "", "feita para outra versão"},
        {"file:Tervalo-2.0.zip", "", "o comentário confiável não nomeia a versão"},
        {"tag:sistema.2.0", kTag, "o comentário confiável não nomeia o arquivo"},
        {"tag:sistema.2.0 file:Tervalo-1.0.zip", kTag, "feita para outro arquivo"},
        {"tag:sistema.2.0 file:tervalo-2.0.zip", kTag, "feita para outro arquivo"},
        {"", kTag, "o comentário confiável não nomeia a versão"},
    };
    // The fields may come in any order, split by spaces or tabs, among other fields. The tag must
    // match exactly (2.0.1 is not 2.0), a second differing tag causes rejection, a prefix such as
    // xtag does not count, an empty tag never matches even an empty expected one, and the file
    // name compares case-sensitively. With neither field present, the missing version is reported
    // first.
    for (const auto& caso : casos) {
        const auto motivo = MotivoDoComentarioRecusado(caso.Comentario, caso.Tag, kArquivo);
        EXPECT_EQ(motivo ? TextoDaFalha(Falha(*motivo)) : "aceito",
                  caso.Motivo ? caso.Motivo : "aceito")
            << caso.Comentario;
    }
}

TEST(LerChavePublica, RecusaOQueNaoEChave) {
    TAssinante assinante;
    const std::string boa = assinante.ChavePublica();
    EXPECT_NO_THROW(LerChavePublica(boa));
    // A truncated key, a wrong prefix with an extra character, 56 characters outside the key's
    // alphabet and an empty string must all throw.
    for (const std::string& ruim : {boa.substr(0, 52), std::string("RWQ") + boa.substr(3) + "x",
                                    std::string(56, '!'), std::string()}) {
        EXPECT_THROW(LerChavePublica(ruim), std::runtime_error) << ruim;
    }
}

}  // namespace
