/*
 * Tests for finding and restoring an executable's backups in its folder. DataDaCopia accepts only
 * the executable's prefix, an eight-digit date, an underscore, six digits and ".exe", and turns
 * those digits into a readable date. The fixture plants the current executable, two of its
 * backups, another mode's backup and a ".part" file. With these the tests check that listing runs
 * oldest first and that a restore takes the newest backup or the named one. The replaced
 * executable becomes a new backup stamped with the given time. Every refusal leaves the folder
 * unchanged, and a failed copy puts the current executable back.
 */
#include "install/Caminhos.h"
#include "install/CopiasDeSeguranca.h"
#include "install/TArquivoTemporario.h"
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
// -1 lets mktime pick daylight saving, so the new backup is named Tervalo_20261217_080000.exe in
// any time zone.
std::chrono::system_clock::time_point Quando() {
    std::tm campos{};
    campos.tm_year = 2026 - 1900;
    campos.tm_mon = 11;
    campos.tm_mday = 17;
    campos.tm_hour = 8;
    campos.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&campos));
}

TEST(CopiasDeSeguranca, DataSoDeNomesDoExecutavel) {
    // Traced: the prefix "Tervalo_" is dropped, "20261216" becomes 2026-12-16 and "093015" becomes
    // 09:30:15.
    EXPECT_EQ(DataDaCopia("Tervalo_20261216_093015.exe", kTervalo), "2026-12-16 09:30:15");
    // Each name breaks one rule: another prefix, a dash instead of the underscore, a seven-digit
    // date, a suffix after ".exe", a letter among the digits, a leading path, or no stamp at all.
    for (const char* nome :
         {"Server_20261216_093015.exe", "Tervalo_20261216-093015.exe", "Tervalo_2026121_093015.exe",
          "Tervalo_20261216_093015.exe.part", "Tervalo_2026121a_093015.exe",
          "../Tervalo_20261216_093015.exe", "Tervalo.exe"}) {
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
        // This belongs to another mode's executable and the next one does not end in ".exe", so
        // neither may count as a Tervalo backup.
        Escrever(Pasta / "Server_20261216_080000.exe", "server");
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
    EXPECT_EQ(restaurada.NovaCopia, Pasta / "Tervalo_20261217_080000.exe");
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "recente");
    EXPECT_EQ(Ler(Pasta / "Tervalo_20261217_080000.exe"), "atual");
    // The restore copies the backup, so the backup itself is still there.
    EXPECT_EQ(Ler(Pasta / "Tervalo_20261215_080000.exe"), "recente");

    // With no current executable there is nothing to keep, so NovaCopia stays empty. The hour is
    // moved on so the stamp cannot fall on the backup made just above.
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

TEST_F(RestaurarTest, CopiaQueFalhaDevolveOAtual) {
    // A folder where the temporary file would go makes the copy fail after the backup.
    std::filesystem::create_directories(CaminhoTemporarioDe(Pasta / "Tervalo.exe") / "x");
    // The error text itself is not fixed. What matters is that the executable is "atual" again and
    // that no backup stamped 20261217_080000 remains.
    const std::string erro =
        ErroDe([&] { RestaurarCopiaDeSeguranca(Pasta, TAppMode::amSistema, {}, Quando()); });
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "atual");
    EXPECT_FALSE(std::filesystem::exists(Pasta / "Tervalo_20261217_080000.exe"));
}

}  // namespace
