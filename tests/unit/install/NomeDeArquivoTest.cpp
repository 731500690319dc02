/*
 * Tests the file name rules used for installed files and for ZIP entries. ValidarNomeDeArquivo is
 * called with its second argument false and then true, and the tables show that true adds
 * Windows-only refusals. CaminhoNaPasta joins only accepted names, and PartesDaEntrada applies the
 * same rules to each step of an entry path.
 */
#include "install/Caminhos.h"
#include "install/NomeDeArquivo.h"
#include "install/PartesDaEntrada.h"
#include "tests/support/ArquivosDeTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The expected outcome of one name under each rule set.
struct TCasoDeNome {
    std::string Nome;
    bool ValidoNoPosix;
    bool ValidoNoWindows;
};

TEST(NomeDeArquivo, SoAceitaNomesSimplesDentroDaPasta) {
    // Refused under both rule sets: empty and dot names, separators, drive prefixes, colons, NUL
    // and other C0 or C1 control characters, and the two .korvane- names ending in .part and
    // .lock; U+00A0 and accented letters pass. Refused on Windows only: device names in any case,
    // even with an extension or a space before it; trailing dots or spaces; and the characters
    // <>"|?*. Superscript 1 to 3 count as device digits, but superscript 4, COM0 and COM10 do not.
    const std::vector<TCasoDeNome> casos = {
        {"driver-epson-tm-t20.zip", true, true},
        {"Relatório Técnico.pdf", true, true},
        {".oculto", true, true},
        {"", false, false},
        {".", false, false},
        {"..", false, false},
        {"/etc/passwd", false, false},
        {"\\\\servidor\\pasta\\x.exe", false, false},
        {"a/b.zip", false, false},
        {"..\\Tervalo.exe", false, false},
        {"C:", false, false},
        {"C:Tervalo.exe", false, false},
        {"d:\\x.exe", false, false},
        {"arquivo.txt:fluxo", false, false},
        {"CON", true, false},
        {"nul.txt", true, false},
        {"Com1.tar.gz", true, false},
        {"lpt9", true, false},
        {"AUX .txt", true, false},
        {"PRN", true, false},
        {"COM0", true, true},
        {"COM10", true, true},
        {"CONSOLE.txt", true, true},
        {"nul_.txt", true, true},
        {"leia.", true, false},
        {"leia ", true, false},
        {"...", true, false},
        {std::string("keep.inf\0x", 10), false, false},
        {"nova\nlinha.txt", false, false},
        {"\x1b[2J.txt", false, false},
        {"apagar\x7f.txt", false, false},
        {"csi\u009b2J.txt", false, false},
        {"fim\u0080.txt", false, false},
        {"latino\u00a0\u00c9.txt", true, true},
        {".korvane-0123456789ab.part", false, false},
        {".korvane-instalacao.lock", false, false},
        {".korvane.txt", true, true},
        {"CONIN$", true, false},
        {"conout$.log", true, false},
        {"COM\u00b9", true, false},
        {"lpt\u00b3.txt", true, false},
        {"COM\u00b2 .txt", true, false},
        {"COM\u2074", true, true},
        {"a<b.txt", true, false},
        {"a>b.txt", true, false},
        {"diz\"isso\".txt", true, false},
        {"a|b.txt", true, false},
        {"quem?.txt", true, false},
        {"*.txt", true, false},
        {"relatório.pdf.", true, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE("\"" + caso.Nome + "\"");
        EXPECT_EQ(ErroDe([&] { ValidarNomeDeArquivo(caso.Nome, false); }).empty(),
                  caso.ValidoNoPosix);
        EXPECT_EQ(ErroDe([&] { ValidarNomeDeArquivo(caso.Nome, true); }).empty(),
                  caso.ValidoNoWindows);
    }
}

// Messages quote the name and give the reason, and a NUL byte is shown as \x00.
TEST(NomeDeArquivo, MensagemNomeiaOArquivo) {
    EXPECT_EQ(ErroDe([] { ValidarNomeDeArquivo("a/b.zip", false); }),
              "Nome de arquivo inválido: \"a/b.zip\" (contém separador de pastas).");
    EXPECT_EQ(ErroDe([] { ValidarNomeDeArquivo("NUL.txt", true); }),
              "Nome de arquivo inválido: \"NUL.txt\" (nome reservado do Windows).");
    EXPECT_EQ(ErroDe([] { ValidarNomeDeArquivo(std::string("keep.inf\0x", 10), false); }),
              "Nome de arquivo inválido: \"keep.inf\\x00x\" (contém caractere de controle).");
}

TEST(NomeDeArquivo, CaminhoNaPastaJuntaSoNomesValidos) {
    const std::filesystem::path pasta = "instalacao";
    EXPECT_EQ(CaminhoNaPasta(pasta, "Relatório.pdf"), pasta / CaminhoDeUtf8("Relatório.pdf"));
    // A name with a separator makes the join throw std::runtime_error instead of producing a path
    // outside the folder.
    EXPECT_THROW(CaminhoNaPasta(pasta, "../Relatório.pdf"), std::runtime_error);
}

struct TCasoDeEntrada {
    std::string Caminho;
    bool ValidoNoPosix;
    bool ValidoNoWindows;
};

TEST(PartesDaEntrada, CadaPassoSegueAsRegrasDeNome) {
    const std::vector<TCasoDeEntrada> casos = {
        {"dados/tabela.db", true, true},   {"CON/tabela.db", true, false},
        {"dados/aux.txt", true, false},    {"dados./tabela.db", true, false},
        {"dados /tabela.db", true, false}, {"dados/COM\u00b9", true, false},
        {"dados/a?b", true, false},        {"dados/\x07.txt", false, false},
        {"sub\\CONOUT$", true, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caminho);
        EXPECT_EQ(ErroDe([&] { PartesDaEntrada(caso.Caminho, false); }).empty(),
                  caso.ValidoNoPosix);
        EXPECT_EQ(ErroDe([&] { PartesDaEntrada(caso.Caminho, true); }).empty(),
                  caso.ValidoNoWindows);
    }
    // The entry's error gives the full entry path and then the failing step's own message.
    EXPECT_EQ(ErroDe([] { PartesDaEntrada("dados/aux.txt", true); }),
              "O ZIP contém uma entrada com nome inválido: dados/aux.txt — Nome de arquivo "
              "inválido: \"aux.txt\" (nome reservado do Windows).");
}

}  // namespace
