#include "install/PacoteZip.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/unit/install/ArquivosDeTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLista = std::vector<std::string>;

class PacoteZipTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(Pasta); }

    TPastaTemporaria Raiz;
    std::filesystem::path Zip = Raiz.Caminho() / "pacote.zip";
    std::filesystem::path Pasta = Raiz.Caminho() / "Tervalo";
};

TEST_F(PacoteZipTest, ExtraiSubpastasESobrescreve) {
    CriarZip(Zip, {{"Tervalo.exe", "novo"},
                   {"dados/", ""},
                   {"dados/tabela.db", "tabela"},
                   {"docs/manual/leia.txt", "implícita"},
                   {"Relatórios/Março.txt", "março"},
                   {"./config.ini", "nova config"}});
    Escrever(Pasta / "config.ini", "config antiga");
    Escrever(Pasta / "outro.txt", "fica");

    ExtrairZip(Zip, Pasta);

    EXPECT_EQ(Listar(Pasta), (TLista{"Relatórios/", "Relatórios/Março.txt", "Tervalo.exe",
                                     "config.ini", "dados/", "dados/tabela.db", "docs/",
                                     "docs/manual/", "docs/manual/leia.txt", "outro.txt"}));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "novo");
    EXPECT_EQ(Ler(Pasta / "config.ini"), "nova config");
    EXPECT_EQ(Ler(Pasta / "dados" / "tabela.db"), "tabela");
    EXPECT_EQ(Ler(Pasta / "outro.txt"), "fica");
}

TEST_F(PacoteZipTest, ArquivoQueNaoEZipEInvalido) {
    CriarZip(Zip, {{"Tervalo.exe", std::string(4000, 'x')}, {"b.txt", "b"}});
    const std::string completo = Ler(Zip);
    for (const std::string& conteudo :
         {std::string(), std::string("não sou um zip"), completo.substr(0, completo.size() / 2)}) {
        Escrever(Zip, conteudo);
        EXPECT_EQ(ErroDe([&] { ValidarPacoteZip(Zip); }), "Arquivo ZIP inválido.");
        EXPECT_EQ(ErroDe([&] { ExtrairZip(Zip, Pasta); }), "Arquivo ZIP inválido.");
        EXPECT_TRUE(Listar(Pasta).empty());
    }
}

// libarchive hands back stored backslashes as slashes.
struct TCasoDeFuga {
    TEntradaDeTeste Entrada;
    std::string Erro;
};

TEST_F(PacoteZipTest, EntradaQueSaiDaPastaNaoDeixaGravarNada) {
    const std::vector<TCasoDeFuga> casos = {
        {{"../fora.txt", "x"}, "O ZIP contém uma entrada que sai da pasta: ../fora.txt"},
        {{"sub/../../fora.txt", "x"},
         "O ZIP contém uma entrada que sai da pasta: sub/../../fora.txt"},
        {{"sub\\..\\..\\fora.txt", "x"},
         "O ZIP contém uma entrada que sai da pasta: sub/../../fora.txt"},
        {{"/tmp/fora.txt", "x"}, "O ZIP contém uma entrada que sai da pasta: /tmp/fora.txt"},
        {{"\\fora.txt", "x"}, "O ZIP contém uma entrada que sai da pasta: /fora.txt"},
        {{"C:fora.txt", "x"}, "O ZIP contém uma entrada que sai da pasta: C:fora.txt"},
        {{"atalho", "", "../../etc"},
         "O ZIP contém um atalho que sai da pasta: atalho -> ../../etc"},
        {{"atalho", "", "/etc"}, "O ZIP contém um atalho que sai da pasta: atalho -> /etc"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Entrada.Caminho);
        CriarZip(Zip, {{"bom.txt", "bom"}, caso.Entrada});
        EXPECT_EQ(ErroDe([&] { ValidarPacoteZip(Zip); }), caso.Erro);
        EXPECT_EQ(ErroDe([&] { ExtrairZip(Zip, Pasta); }), caso.Erro);
        EXPECT_TRUE(Listar(Pasta).empty());
        EXPECT_EQ(Listar(Raiz.Caminho()), (TLista{"Tervalo/", "pacote.zip"}));
    }
}

TEST_F(PacoteZipTest, NaoGravaAtravesDeUmAtalhoNaPasta) {
    const TPastaTemporaria fora;
    std::filesystem::create_directory_symlink(fora.Caminho(), Pasta / "dados");
    CriarZip(Zip, {{"dados/tabela.db", "tabela"}});
    EXPECT_NE(ErroDe([&] { ExtrairZip(Zip, Pasta); }), "");
    EXPECT_TRUE(Listar(fora.Caminho()).empty());
}

}  // namespace
