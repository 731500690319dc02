/*
 * Tests for finding, validating and restoring an executable's backups in its folder. DataDaCopia
 * accepts only names made of the executable's prefix, a real calendar date and clock time as
 * YYYYMMDD_HHMMSS, and ".exe". The fixture plants the current executable, two of its backups,
 * another mode's backup and a ".part" file. With these the tests check listing order and the
 * restore of the newest or named backup, with the replaced executable saved under a stamp of the
 * given time. They also check refusals that change nothing, and the refusal of links, second names
 * and folders posing as backups. Restores are refused while another holder keeps the folder's
 * lock, and a failed copy puts the current executable back.
 */
#include "install/Caminhos.h"
#include "install/CopiasNaPasta.h"
#include "install/TArquivoTemporario.h"
#include "install/TravaDaInstalacao.h"
#include "platform/TTravaExclusiva.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using TLista = std::vector<std::string>;

// Backup names are judged against this pair: the executable's file name and the prefix its backups
// must start with.
const TExecutavelPrincipal kTervalo{"Tervalo.exe", "Tervalo_"};

// Fixed local time of 2026-12-17 08:00:00. tm_mon counts from 0, so 11 is December, and tm_isdst =
// -1 lets mktime decide daylight saving, so the new backup is always Tervalo_20261217_080000.exe.
std::chrono::system_clock::time_point Quando() {
    std::tm campos{};
    campos.tm_year = 2026 - 1900;
    campos.tm_mon = 11;
    campos.tm_mday = 17;
    campos.tm_hour = 8;
    campos.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&campos));
}

TEST(CopiasNaPasta, DataSoDeNomesDoExecutavel) {
    EXPECT_EQ(DataDaCopia("Tervalo_20261216_093015.exe", kTervalo), "2026-12-16 09:30:15");
    // 2028 is a leap year, so February 29 is a real date here.
    EXPECT_EQ(DataDaCopia("Tervalo_20280229_235959.exe", kTervalo), "2028-02-29 23:59:59");
    // The first seven break the name's shape; the rest have the right shape but impossible values:
    // month 13, February 30, February 29 of 2027, day 0, hour 24, minute 60, second 60.
    for (const char* nome :
         {"Server_20261216_093015.exe", "Tervalo_20261216-093015.exe", "Tervalo_2026121_093015.exe",
          "Tervalo_20261216_093015.exe.part", "Tervalo_2026121a_093015.exe",
          "../Tervalo_20261216_093015.exe", "Tervalo.exe",
          // No clock shows these.
          "Tervalo_99999999_999999.exe", "Tervalo_20261316_093015.exe",
          "Tervalo_20260230_093015.exe", "Tervalo_20270229_093015.exe",
          "Tervalo_20261200_093015.exe", "Tervalo_20261216_243015.exe",
          "Tervalo_20261216_096015.exe", "Tervalo_20261216_093060.exe"}) {
        EXPECT_FALSE(DataDaCopia(nome, kTervalo)) << nome;
    }
}

class RestaurarTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Pasta);
        Escrever(Pasta / "Tervalo.exe", "atual");
        Escrever(Pasta / "Tervalo_20261210_080000.exe", "antiga");
        Escrever(Pasta / "Tervalo_20261215_080000.exe", "recente");
        Escrever(Pasta / "Server_20261216_080000.exe", "server");
        // Another mode's backup and a name not ending in ".exe": neither may count as a Tervalo
        // backup.
        Escrever(Pasta / "Tervalo_20261216_080000.exe.part", "meia");
    }

    TPastaTemporaria Raiz;
    // Initialised from Raiz, which is declared first and so is built first.
    std::filesystem::path Pasta = Raiz.Caminho() / "Tervalo";
};

TEST_F(RestaurarTest, ListaAsCopiasDoModoDaMaisAntiga) {
    const auto copias = ListarCopiasDeSeguranca(Pasta, kTervalo);
    // Of the five planted files only the two stamped Tervalo backups qualify.
    ASSERT_EQ(copias.size(), 2u);
    EXPECT_EQ(copias[0].Nome, "Tervalo_20261210_080000.exe");
    // Tamanho is the byte size: "antiga" has 6 bytes.
    EXPECT_EQ(copias[0].Tamanho, 6u);
    EXPECT_EQ(copias[1].Data, "2026-12-15 08:00:00");
}

TEST_F(RestaurarTest, ARecenteOuANomeadaVoltaEOAtualViraCopia) {
    // No name is given, so the newest date wins: 20261215 over 20261210.
    const auto restaurada = RestaurarCopiaDeSeguranca(Pasta, TAppMode::amSistema, {}, Quando());
    EXPECT_EQ(restaurada.Restaurada, "Tervalo_20261215_080000.exe");
    // The replaced executable is saved under a stamp built from Quando(): 20261217_080000.
    EXPECT_EQ(restaurada.NovaCopia, Pasta / "Tervalo_20261217_080000.exe");
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "recente");
    EXPECT_EQ(Ler(Pasta / "Tervalo_20261217_080000.exe"), "atual");
    EXPECT_EQ(Ler(Pasta / "Tervalo_20261215_080000.exe"), "recente");

    // With no current executable there is nothing to keep, so NovaCopia stays empty. The extra
    // hour keeps the stamp from matching the backup just made.
    std::filesystem::remove(Pasta / "Tervalo.exe");
    const auto nomeada =
        RestaurarCopiaDeSeguranca(Pasta, TAppMode::amSistema, "Tervalo_20261210_080000.exe",
                                  Quando() + std::chrono::hours(1));
    EXPECT_FALSE(nomeada.NovaCopia);
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "antiga");
}

TEST_F(RestaurarTest, RecusaSemMudarNada) {
    const TLista antes = Listar(Pasta);
    const struct {
        TAppMode Modo;
        std::optional<std::string> Nome;
        std::string Erro;
    } casos[] = {
        {TAppMode::amSistema, "Tervalo_20261216_080000.exe.part",
         "Cópia de segurança não encontrada: Tervalo_20261216_080000.exe.part"},
        {TAppMode::amSistema, "../Tervalo_20261210_080000.exe",
         "Cópia de segurança não encontrada: ../Tervalo_20261210_080000.exe"},
        {TAppMode::amSistema, "Server_20261216_080000.exe",
         "Cópia de segurança não encontrada: Server_20261216_080000.exe"},
        {TAppMode::amDrivers, {}, "Este modo não tem executável para restaurar."},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ErroDe([&] { RestaurarCopiaDeSeguranca(Pasta, caso.Modo, caso.Nome, Quando()); }),
                  caso.Erro);
        // The listing taken before the loop must match after each refusal.
        EXPECT_EQ(Listar(Pasta), antes);
    }
    // Comandas mode looks for Server.exe backups; with its only one removed, the error names the
    // executable and the folder.
    std::filesystem::remove(Pasta / "Server_20261216_080000.exe");
    EXPECT_EQ(ErroDe([&] { RestaurarCopiaDeSeguranca(Pasta, TAppMode::amComandas, {}, Quando()); }),
              "Nenhuma cópia de segurança de Server.exe em: " + Utf8DeCaminho(Pasta));
}

// A link or a second name with a backup's name would copy whatever it names (a technician's
// key) into the executable; a folder is no backup either. Neither is listed nor restored, by
// its name or as the newest.
TEST_F(RestaurarTest, SoUmArquivoComumComNomeDeCopiaECopia) {
    namespace fs = std::filesystem;
    const fs::path segredo = Raiz.Caminho() / "segredo.key";
    Escrever(segredo, "segredo");
    // Dated in 2999, so any of them would be taken as the newest if it were accepted.
    const std::vector<std::string> plantadas = {"Tervalo_29991231_235959.exe",
                                                "Tervalo_29991230_235959.exe",
                                                "Tervalo_29991229_235959.exe"};
    // The link points outside the folder, at the key file.
    fs::create_symlink(segredo, Pasta / plantadas[0]);
    fs::create_hard_link(segredo, Pasta / plantadas[1]);
    fs::create_directory(Pasta / plantadas[2]);

    const auto copias = ListarCopiasDeSeguranca(Pasta, kTervalo);
    // The listing ignores all three planted names and keeps only the two real backups, oldest
    // first.
    ASSERT_EQ(copias.size(), 2u);
    EXPECT_EQ(copias[1].Nome, "Tervalo_20261215_080000.exe");
    for (const std::string& nome : plantadas) {
        EXPECT_EQ(
            ErroDe([&] { RestaurarCopiaDeSeguranca(Pasta, TAppMode::amSistema, nome, Quando()); }),
            "Cópia de segurança não encontrada: " + nome);
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "atual");
    }
    // Picking the newest must skip the 2999 names and still land on 20261215.
    EXPECT_EQ(RestaurarCopiaDeSeguranca(Pasta, TAppMode::amSistema, {}, Quando()).Restaurada,
              "Tervalo_20261215_080000.exe");
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "recente");
}

TEST_F(RestaurarTest, OutraInstalacaoNaPastaNaoDeixaRestaurar) {
    const TLista antes = Listar(Pasta);
    {
        // The lock lives only inside this block; the error must name the folder.
        const auto outra = TravarPasta(Pasta);
        EXPECT_EQ(
            ErroDe([&] { RestaurarCopiaDeSeguranca(Pasta, TAppMode::amSistema, {}, Quando()); }),
            "Outra instalação está em andamento nesta pasta: " + Pasta.string() +
                ". Aguarde o fim dela e tente de novo.");
    }
    // Checked after the lock is released: the refused restore left nothing behind.
    EXPECT_EQ(Listar(Pasta), antes);
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "atual");
}

TEST_F(RestaurarTest, CopiaQueFalhaDevolveOAtual) {
    // A folder where the temporary file would go makes the copy fail after the backup.
    std::filesystem::create_directories(CaminhoTemporarioDe(Pasta / "Tervalo.exe") / "x");
    // The message may vary. The checks are that "atual" is back in place and that the
    // 20261217_080000 backup does not remain.
    const std::string erro =
        ErroDe([&] { RestaurarCopiaDeSeguranca(Pasta, TAppMode::amSistema, {}, Quando()); });
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "atual");
    EXPECT_FALSE(std::filesystem::exists(Pasta / "Tervalo_20261217_080000.exe"));
}

}  // namespace
