#include "assinatura/VerificarAssinatura.h"
#include "tests/support/TAssinante.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

void Gravar(const fs::path& caminho, const std::string& texto) {
    std::ofstream(caminho, std::ios::binary) << texto;
}

std::string Ler(const fs::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), {}};
}

class VerificarAssinaturaTest : public testing::Test {
protected:
    VerificarAssinaturaTest() : FArquivo(FPasta.Caminho() / "Tervalo-2.0.zip") {
        Gravar(FArquivo, "conteúdo do pacote");
    }

    TChavesPublicas Fixadas() const { return {LerChavePublica(FAssinante.ChavePublica())}; }

    TPastaTemporaria FPasta;
    fs::path FArquivo;
    TAssinante FAssinante;
};

TEST_F(VerificarAssinaturaTest, AceitaAsDuasFormasEDevolveOComentario) {
    for (const bool legado : {false, true}) {
        const std::string minisig = FAssinante.Assinar(FArquivo, "tag:sistema.2.0", legado);
        EXPECT_EQ(VerificarAssinatura(FArquivo, minisig, Fixadas()), "tag:sistema.2.0");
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
             return s.replace(s.find("tag:sistema.2.0"), 15, "tag:sistema.9.9");
         },
         "", Fixadas()},
        {"another key", [&] { return outro.Assinar(FArquivo, "tag:sistema.2.0"); }, "", Fixadas()},
        {"no key pinned", [&] { return bom; }, "", {}},
        {"file signature flipped",
         [&] {
             std::string s = bom;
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
    for (const auto& caso : casos) {
        const std::string minisig = caso.Minisig();
        if (!caso.Conteudo.empty()) {
            Gravar(FArquivo, caso.Conteudo);
        }
        EXPECT_THROW(VerificarAssinatura(FArquivo, minisig, caso.Chaves), std::runtime_error)
            << caso.Caso;
        Gravar(FArquivo, "conteúdo do pacote");
    }
}

// What the minisign tool itself writes, pre-hashed and legacy, with its key file.
TEST_F(VerificarAssinaturaTest, AceitaOQueOMinisignAssina) {
    const fs::path pub = FPasta.Caminho() / "minisign.pub";
    const fs::path sec = FPasta.Caminho() / "minisign.key";
    const std::string pasta = FPasta.Caminho().string();
    ASSERT_EQ(std::system(("minisign -G -W -q -p '" + pub.string() + "' -s '" + sec.string() +
                           "' >/dev/null")
                              .c_str()),
              0);
    const std::string chave = Ler(pub).substr(Ler(pub).find('\n') + 1, 56);
    for (const char* forma : {"", "-l"}) {
        ASSERT_EQ(std::system(("minisign -S -q " + std::string(forma) + " -s '" + sec.string() +
                               "' -t 'tag:manager.1.0.7.0' -m '" + FArquivo.string() + "'")
                                  .c_str()),
                  0);
        const std::string minisig = Ler(FArquivo.string() + ".minisig");
        EXPECT_EQ(VerificarAssinatura(FArquivo, minisig, {LerChavePublica(chave)}),
                  "tag:manager.1.0.7.0")
            << forma;
    }
}

TEST(ComentarioNomeiaTag, SoATagInteira) {
    const struct {
        const char* Comentario;
        const char* Tag;
        bool Nomeia;
    } casos[] = {
        {"tag:manager.1.0.7.0", "manager.1.0.7.0", true},
        {"timestamp:1700000000\tfile:korvane.exe tag:manager.1.0.7.0", "manager.1.0.7.0", true},
        {"tag:manager.1.0.6.0", "manager.1.0.7.0", false},
        {"tag:manager.1.0.7.0.1", "manager.1.0.7.0", false},
        {"xtag:manager.1.0.7.0", "manager.1.0.7.0", false},
        {"timestamp:1700000000 file:korvane.exe", "manager.1.0.7.0", false},
        {"", "manager.1.0.7.0", false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ComentarioNomeiaTag(caso.Comentario, caso.Tag), caso.Nomeia) << caso.Comentario;
    }
}

TEST(LerChavePublica, RecusaOQueNaoEChave) {
    TAssinante assinante;
    const std::string boa = assinante.ChavePublica();
    EXPECT_NO_THROW(LerChavePublica(boa));
    for (const std::string& ruim : {boa.substr(0, 52), std::string("RWQ") + boa.substr(3) + "x",
                                    std::string(56, '!'), std::string()}) {
        EXPECT_THROW(LerChavePublica(ruim), std::runtime_error) << ruim;
    }
}

}  // namespace
