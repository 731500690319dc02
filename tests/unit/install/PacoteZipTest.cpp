/*
 * Runs ValidarPacoteZip and ExtrairZip on archives built by the test helpers, then lists the
 * destination folder. Each test gets a fresh temporary root holding pacote.zip and an empty
 * Tervalo folder. A good archive must create the subfolders its entries imply, overwrite files of
 * the same name and keep files it does not mention. The bad inputs are entries that leave the
 * folder, special files, control characters in a name, damaged data, a package too big in itself
 * or for the disk, and a write refused part-way. For them, most tests check the exact error text
 * and that the folder is left as it was.
 */
#include "install/PacoteZip.h"
#include "install/TPacoteExtraido.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/ZipDeTeste.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

    // Listar gives paths relative to Pasta with a trailing slash on folders; the expected list is
    // in byte order, so uppercase names come first.
    EXPECT_EQ(Listar(Pasta), (TLista{"Relatórios/", "Relatórios/Março.txt", "Tervalo.exe",
                                     "config.ini", "dados/", "dados/tabela.db", "docs/",
                                     "docs/manual/", "docs/manual/leia.txt", "outro.txt"}));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "novo");
    EXPECT_EQ(Ler(Pasta / "config.ini"), "nova config");
    EXPECT_EQ(Ler(Pasta / "dados" / "tabela.db"), "tabela");
    EXPECT_EQ(Ler(Pasta / "outro.txt"), "fica");
}

TEST_F(PacoteZipTest, ArquivoQueNaoEZipEInvalido) {
    // 4000 bytes make the archive long enough that its first half still starts like a ZIP while
    // losing the central directory at the end.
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
    // The expected names show backslashes already turned into slashes; absolute paths and a
    // drive-relative C: name count as leaving the folder, and the two three-field entries are
    // refused as neither file nor folder.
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
         "O ZIP contém uma entrada que não é arquivo nem pasta: atalho"},
        {{"atalho", "", "/etc"}, "O ZIP contém uma entrada que não é arquivo nem pasta: atalho"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Entrada.Caminho);
        // bom.txt comes first, so an extraction that wrote entries as it went would leave it
        // behind before reaching the bad one.
        CriarZip(Zip, {{"bom.txt", "bom"}, caso.Entrada});
        EXPECT_EQ(ErroDe([&] { ValidarPacoteZip(Zip); }), caso.Erro);
        EXPECT_EQ(ErroDe([&] { ExtrairZip(Zip, Pasta); }), caso.Erro);
        EXPECT_TRUE(Listar(Pasta).empty());
        EXPECT_EQ(Listar(Raiz.Caminho()), (TLista{"Tervalo/", "pacote.zip"}));
    }
}

TEST_F(PacoteZipTest, NaoGravaAtravesDeUmAtalhoNaPasta) {
    const TPastaTemporaria fora;
    // dados inside the destination links to a folder elsewhere; any error is accepted as long as
    // nothing reaches fora through it.
    std::filesystem::create_directory_symlink(fora.Caminho(), Pasta / "dados");
    CriarZip(Zip, {{"dados/tabela.db", "tabela"}});
    EXPECT_NE(ErroDe([&] { ExtrairZip(Zip, Pasta); }), "");
    EXPECT_TRUE(Listar(fora.Caminho()).empty());
}

TEST_F(PacoteZipTest, SoArquivosEPastasSaoExtraidos) {
    // The raw modes carry the POSIX type bits: 002 character device, 006 block device, 012
    // symbolic link; each is refused by name even after a good entry.
    const std::vector<TEntradaCrua> especiais = {
        EntradaCrua("dispositivo", "", 0020644),
        EntradaCrua("bloco", "", 0060644),
        EntradaCrua("atalho", "/etc/passwd", 0120777),
    };
    for (const auto& especial : especiais) {
        SCOPED_TRACE(especial.Caminho);
        CriarZipCru(Zip, {EntradaCrua("bom.txt", "bom"), especial});
        EXPECT_EQ(ErroDe([&] { ExtrairZip(Zip, Pasta); }),
                  "O ZIP contém uma entrada que não é arquivo nem pasta: " + especial.Caminho);
        EXPECT_TRUE(Listar(Pasta).empty());
    }
}

// libarchive reads a FIFO's mode in a ZIP as a plain file; it must land as one.
TEST_F(PacoteZipTest, FilaViraArquivoComum) {
    CriarZipCru(Zip, {EntradaCrua("fila", "dados", 0010644)});
    ExtrairZip(Zip, Pasta);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Pasta / "fila")));
    EXPECT_EQ(Ler(Pasta / "fila"), "dados");
}

TEST_F(PacoteZipTest, NomeComCaractereDeControleNaoEExtraido) {
    CriarZip(Zip, {{"bom.txt", "bom"}, {"dados/\x1b]0;titulo\x07.txt", "x"}});
    EXPECT_NE(ErroDe([&] {
                  ExtrairZip(Zip, Pasta);
              }).find("O ZIP contém uma entrada com nome inválido: dados/"),
              std::string::npos);
    EXPECT_TRUE(Listar(Pasta).empty());
}

// Damage a later entry: the earlier one must not reach the folder, nor replace what is there.
struct TCasoDeDano {
    std::string Nome;
    TEntradaCrua Entrada;
    std::string Erro;  // the start of the message
};

TEST_F(PacoteZipTest, PacoteDanificadoNaoMudaNadaNaPasta) {
    const std::string dados(256 * 1024, 'd');
    TEntradaCrua crcErrado = EntradaCrua("dados.bin", dados);
    // Flipping one bit of the stored CRC leaves the data intact, so only the final checksum
    // comparison can catch it.
    crcErrado.Crc ^= 1;
    TEntradaCrua comprimidoDanificado = EntradaComprimida("dados.bin", dados + "fim");
    comprimidoDanificado.Dados[comprimidoDanificado.Dados.size() / 2] ^= 0x55;
    comprimidoDanificado.Dados[comprimidoDanificado.Dados.size() / 2 + 1] ^= 0x55;
    TEntradaCrua cortado = EntradaComprimida("dados.bin", dados);
    cortado.Dados.resize(cortado.Dados.size() / 2);
    TEntradaCrua tamanhoMentiroso = EntradaComprimida("dados.bin", std::string(1 << 20, '\0'));
    // The entry inflates to 1 MiB while declaring 1000 bytes, so the extra output must count as a
    // failure.
    tamanhoMentiroso.Tamanho = 1000;
    const std::vector<TCasoDeDano> casos = {
        {"CRC errado", crcErrado, "Falha ao extrair dados.bin: "},
        {"dados comprimidos danificados", comprimidoDanificado, "Falha ao extrair dados.bin: "},
        {"dados comprimidos cortados", cortado, "Falha ao extrair dados.bin: "},
        {"mais dados que o declarado", tamanhoMentiroso, "Falha ao extrair dados.bin: "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // keep.txt is reset to velho before each case, and the archive's own keep.txt comes first,
        // so writing in place would already have replaced it.
        Escrever(Pasta / "keep.txt", "velho");
        CriarZipCru(Zip, {EntradaCrua("keep.txt", "novo"), caso.Entrada});

        const std::string erro = ErroDe([&] { ExtrairZip(Zip, Pasta); });

        EXPECT_TRUE(erro.starts_with(caso.Erro)) << erro;
        EXPECT_EQ(Listar(Pasta), TLista{"keep.txt"});
        EXPECT_EQ(Ler(Pasta / "keep.txt"), "velho");
    }
}

TEST_F(PacoteZipTest, BombaDeMilParaUmERecusadaAntesDeGravar) {
    // 200 entries of 16 MiB of zeros share one deflated block: 3.2 GiB from 3.3 MB.
    const TEntradaCrua zeros = EntradaComprimida("zeros", std::string(16 << 20, '\0'));
    std::vector<TEntradaCrua> entradas;
    for (int i = 0; i < 200; ++i) {
        TEntradaCrua entrada = zeros;
        entrada.Caminho = "parte" + std::to_string(i) + ".bin";
        entradas.push_back(std::move(entrada));
    }
    CriarZipCru(Zip, entradas);
    // Confirms the fixture expands more than 900 times: 200 × 16 MiB is 3,355,443,200 bytes from a
    // file of a few megabytes.
    EXPECT_GT(200.0 * (16 << 20) / static_cast<double>(std::filesystem::file_size(Zip)), 900.0);

    EXPECT_EQ(ErroDe([&] { ExtrairZip(Zip, Pasta); }),
              "O pacote descompactado passa de 2 GB; um pacote assim não é instalado.");
    EXPECT_TRUE(Listar(Pasta).empty());
}

TEST_F(PacoteZipTest, PacoteMaiorQueOEspacoLivreERecusado) {
    // Mounting needs privileges the test may lack; a 1 MiB tmpfs over Pasta gives a folder with
    // small, known free space.
    if (mount("tmpfs", Pasta.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "sem permissão para montar um tmpfs";
    }
    Escrever(Pasta / "keep.txt", "velho");
    // 3 << 20 is 3,145,728 bytes, reported as 3 MB; repeated g bytes compress to a small archive
    // kept outside the tmpfs.
    CriarZipCru(Zip, {EntradaComprimida("grande.bin", std::string(3 << 20, 'g'))});

    const std::string erro = ErroDe([&] { ExtrairZip(Zip, Pasta); });
    // keep.txt is read while the tmpfs is still mounted, since unmounting uncovers the empty
    // folder beneath, and only when it is the sole entry.
    const std::string lista = Listar(Pasta).size() == 1 ? Ler(Pasta / "keep.txt") : "";
    umount(Pasta.c_str());

    EXPECT_TRUE(erro.starts_with("Espaço insuficiente em disco: o pacote precisa de 3 MB e há "))
        << erro;
    EXPECT_EQ(lista, "velho");
}

// A write the disk refuses part-way: the file-size limit of a child stands in for a full disk.
TEST_F(PacoteZipTest, DiscoCheioNoMeioNaoMudaNadaNaPasta) {
    Escrever(Pasta / "keep.txt", "velho");
    CriarZip(Zip, {{"keep.txt", "novo"}, {"Tervalo.exe", std::string(1 << 20, 'x')}});
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        close(tubo[0]);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 KiB admits keep.txt but not the 1 MiB Tervalo.exe, so the failure comes part-way
        // through the archive.
        const rlimit limite{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limite);
        const std::string erro = ErroDe([&] { ExtrairZip(Zip, Pasta); });
        const auto escritos = write(tubo[1], erro.data(), erro.size());
        // _exit skips the framework's exit handling in the forked copy; the status tells whether
        // the whole message went through the pipe.
        _exit(escritos == static_cast<ssize_t>(erro.size()) ? 0 : 1);
    }
    close(tubo[1]);
    std::string erro;
    char bloco[512];
    for (ssize_t lidos; (lidos = read(tubo[0], bloco, sizeof bloco)) > 0;) {
        erro.append(bloco, static_cast<std::size_t>(lidos));
    }
    close(tubo[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);

    EXPECT_TRUE(erro.starts_with("Falha ao extrair Tervalo.exe: ")) << erro;
    EXPECT_EQ(Listar(Pasta), TLista{"keep.txt"});
    EXPECT_EQ(Ler(Pasta / "keep.txt"), "velho");
}

}  // namespace
