/*
 * Checks the shared-folder file helpers in a scratch folder: a move that never replaces a name
 * already taken, a touch that sets a file's write time to now, and a non-empty computer name. Each
 * test makes its own TPastaTemporaria, writes files with Escrever and inspects them with Ler and
 * Listar.
 */
#include "platform/ArquivosCompartilhados.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Two computers writing the same name in a shared folder: the second never replaces the first.
TEST(ArquivosCompartilhados, MoverSemSobrescreverDeixaOQueJaEstava) {
    const TPastaTemporaria pasta;
    // The accented name makes the listing check that a non-ASCII target name is created and read
    // back intact.
    const fs::path entrada = pasta.Caminho() / fs::path(u8"entrada ção");
    Escrever(pasta.Caminho() / "primeira", "primeira");
    Escrever(pasta.Caminho() / "segunda", "segunda");

    EXPECT_FALSE(MoverSemSobrescrever(pasta.Caminho() / "primeira", entrada));
    // The second move must fail with file_exists and leave its source in place, so the listing
    // still shows "segunda".
    EXPECT_EQ(MoverSemSobrescrever(pasta.Caminho() / "segunda", entrada),
              std::make_error_code(std::errc::file_exists));
    EXPECT_EQ(Ler(entrada), "primeira");
    EXPECT_EQ(Listar(pasta.Caminho()), (std::vector<std::string>{"entrada ção", "segunda"}));
    // A missing source must report an error rather than pass silently.
    EXPECT_TRUE(MoverSemSobrescrever(pasta.Caminho() / "falta", pasta.Caminho() / "outra"));
}

TEST(ArquivosCompartilhados, MarcarComoUsadoPoeAHoraDeAgora) {
    const TPastaTemporaria pasta;
    const fs::path entrada = pasta.Caminho() / "entrada";
    Escrever(entrada, "x");
    // Backdating by a day gives the touch something to change; the check then allows an hour of
    // slack.
    const auto ontem = fs::file_time_type::clock::now() - 24h;
    fs::last_write_time(entrada, ontem);

    EXPECT_FALSE(MarcarComoUsado(entrada));
    EXPECT_GT(fs::last_write_time(entrada), ontem + 23h);
    EXPECT_TRUE(MarcarComoUsado(pasta.Caminho() / "falta"));
#ifndef _WIN32
    // A link is touched itself, never what it leads to.
    const fs::path alvo = pasta.Caminho() / "alvo";
    Escrever(alvo, "y");
    fs::last_write_time(alvo, ontem);
    fs::create_symlink(alvo, pasta.Caminho() / "link");
    // The link's own time is set, so the target keeps the backdated time.
    EXPECT_FALSE(MarcarComoUsado(pasta.Caminho() / "link"));
    EXPECT_EQ(fs::last_write_time(alvo), ontem);
#endif
    EXPECT_FALSE(NomeDoComputador().empty());
}

}  // namespace
