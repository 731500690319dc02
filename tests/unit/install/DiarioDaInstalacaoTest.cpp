#include "install/Caminhos.h"
#include "install/DiarioDaInstalacao.h"
#include "install/InstalarPacote.h"
#include "install/RecuperarPasta.h"
#include "install/TArquivoTemporario.h"
#include "install/TravaDaInstalacao.h"
#include "platform/TTravaExclusiva.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/ZipDeTeste.h"
#include "textos/TextosComuns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TLista = std::vector<std::string>;

const std::string kPreparo = ".korvane-0123456789abcdef";
const std::string kCopia = "Tervalo_20261216_093015.exe";

// The installation folder two levels down, with files beside it and above it that a planted
// journal would reach.
class DiarioDaInstalacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Pasta / kPreparo / "antigos");
        Escrever(Pasta / "Tervalo.exe", "velho");
        Escrever(Pasta / "dados.db", "do técnico");
        Escrever(Raiz.Caminho() / "segredo.key", "segredo");
        Escrever(Raiz.Caminho() / "loja" / "outra.txt", "outra");
    }

    void PlantarDiario(const std::string& texto) const {
        Escrever(Pasta / kPreparo / "diario", texto);
    }

    // The line the window and the CLI show for what RecuperarPastaDeInstalacao put right.
    std::optional<std::string> Recuperar() const {
        const auto recuperadas = RecuperarPastaDeInstalacao(Pasta);
        if (!recuperadas) {
            return std::nullopt;
        }
        return TextoDaInstalacaoRecuperada(Utf8DeCaminho(Pasta), recuperadas->Desfeitas > 0);
    }

    TPastaTemporaria Raiz;
    fs::path Pasta = Raiz.Caminho() / "loja" / "Tervalo";
};

TEST_F(DiarioDaInstalacaoTest, DiarioPlantadoNaoSaiDaPastaENadaMuda) {
    const std::string fora = (Raiz.Caminho() / "segredo.key").string();
    const struct {
        const char* Tipo;
        std::string Diario;
        std::string Nome;  // the one refused
    } casos[] = {
        {"caminho absoluto", "arquivo\t" + fora + "\n", fora},
        {"sobe com ..", "pasta\tsub\narquivo\t../outra.txt\n", "../outra.txt"},
        {"cópia dois níveis acima", "copia\t../../segredo.key\t../outra.txt\n",
         "../../segredo.key\t../outra.txt"},
        {"cópia com nome que não é de cópia", "copia\tTervalo.exe\tdados.db\n",
         "Tervalo.exe\tdados.db"},
        {"temporário alheio na pasta", "temporario\tdados.db\n", "dados.db"},
        {"temporário alheio fora", "temporario\t../outra.txt\n", "../outra.txt"},
        {"passa por uma ligação", "arquivo\tsub/segredo.key\n", "sub/segredo.key"},
    };
    CriarZip(Raiz.Caminho() / "erp_update.zip", {{"Tervalo.exe", "novo"}});
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Tipo);
        fs::remove(Pasta / "sub");
        if (std::string(caso.Tipo) == "passa por uma ligação") {
            fs::create_directory_symlink(Raiz.Caminho(), Pasta / "sub");
        }
        PlantarDiario(caso.Diario);
        const TLista antes = Listar(Raiz.Caminho());

        // The next ordinary installation meets it first.
        EXPECT_EQ(ErroDe([&] {
                      InstalarPacote(Pasta, Raiz.Caminho() / "erp_update.zip", TAppMode::amSistema,
                                     std::chrono::system_clock::now());
                  }),
                  "Diário de instalação recusado em " + (Pasta / kPreparo).string() +
                      ": o nome \"" + caso.Nome +
                      "\" não é de uma instalação. Nada foi alterado na pasta.");
        EXPECT_EQ(Listar(Raiz.Caminho()), antes);
        EXPECT_EQ(Ler(Raiz.Caminho() / "segredo.key"), "segredo");
        EXPECT_EQ(Ler(Raiz.Caminho() / "loja" / "outra.txt"), "outra");
        EXPECT_EQ(Ler(Pasta / "dados.db"), "do técnico");
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
    }
}

// A sound staging folder beside a planted one is not followed either: every journal is read
// before any is.
TEST_F(DiarioDaInstalacaoTest, UmDiarioRecusadoDeixaOsOutrosComoEstao) {
    PlantarDiario("arquivo\t../outra.txt\n");
    const fs::path outro = Pasta / ".korvane-fedcba9876543210";
    fs::create_directories(outro);
    Escrever(outro / "diario", "copia\tTervalo.exe\t" + kCopia + "\n");
    fs::rename(Pasta / "Tervalo.exe", Pasta / kCopia);
    const TLista antes = Listar(Raiz.Caminho());
    EXPECT_NE(ErroDe([&] { RecuperarInstalacoesInterrompidas(Pasta); }), "");
    EXPECT_EQ(Listar(Raiz.Caminho()), antes);
}

// Killed while writing its own journal: nothing was moved yet, and the cut last record
// (whose name may be a shorter one's, the technician's) is not followed.
TEST_F(DiarioDaInstalacaoTest, RegistroCortadoNoFimNaoESeguido) {
    const struct {
        const char* Tipo;
        std::string Diario;
    } casos[] = {
        {"nome mais curto de um arquivo do técnico", "arquivo\tnovo.txt\narquivo\tdados.db"},
        {"pasta mais curta", "arquivo\tnovo.txt\npasta-nova\tdad"},
        {"cópia cortada", "arquivo\tnovo.txt\ncopia\tTervalo.exe\tTervalo_2026"},
        {"temporário cortado", "temporario\t.korvane-"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Tipo);
        fs::create_directories(Pasta / kPreparo / "novos");
        Escrever(Pasta / kPreparo / "novos" / "novo.txt", "novo");
        fs::create_directory(Pasta / "dad");
        PlantarDiario(caso.Diario);
        EXPECT_EQ(RecuperarInstalacoesInterrompidas(Pasta).Desfeitas, 1);
        EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", "dad/", "dados.db"}));
        EXPECT_EQ(Ler(Pasta / "dados.db"), "do técnico");
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
    }
}

// What the window and the CLI run first: an installation killed after moving the executable
// to its backup, in the middle of copying the new one.
TEST_F(DiarioDaInstalacaoTest, RecuperarAPastaDesfazEDizUmaLinha) {
    const std::string temporario =
        Utf8DeCaminho(CaminhoTemporarioDe(Pasta / "Tervalo.exe").filename());
    PlantarDiario("copia\tTervalo.exe\t" + kCopia + "\ntemporario\t" + temporario + "\n");
    fs::rename(Pasta / "Tervalo.exe", Pasta / kCopia);
    Escrever(Pasta / temporario, "no");

    {
        // Another process holds the folder: the staging is its own.
        const auto outra = TravarPasta(Pasta);
        EXPECT_EQ(Recuperar(), std::nullopt);
        EXPECT_TRUE(fs::exists(Pasta / kPreparo));
    }
    EXPECT_EQ(Recuperar(), "Uma instalação ou restauração interrompida em " + Pasta.string() +
                               " foi desfeita: a pasta voltou a ser como era antes dela.");
    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", "dados.db"}));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");

    // Nothing left: nothing said, and no lock file made in the folder.
    EXPECT_EQ(Recuperar(), std::nullopt);
    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", "dados.db"}));

    fs::create_directory(Pasta / kPreparo);
    PlantarDiario("copia\tTervalo.exe\t" + kCopia + "\nfim\n");
    EXPECT_EQ(Recuperar(), "Uma instalação ou restauração interrompida em " + Pasta.string() +
                               " foi concluída.");
    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", "dados.db"}));
}

}  // namespace
