/*
 * Exercises the generated update script end to end: an old executable and a non-executable new
 * build at the temporary path are written, the script is generated and started from a forked child
 * that exits at once, and the test then polls for the outcome. It checks that the new build ran in
 * another session, replaced the executable with exec permission, and that the script and temporary
 * file are gone.
 */
#include "platform/ScriptDeAtualizacao.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

void Gravar(const fs::path& caminho, const std::string& texto, fs::perms permissoes) {
    std::ofstream(caminho, std::ios::binary) << texto;
    // Permissions are set after writing, so the new build starts without exec rights and the
    // script must grant them.
    fs::permissions(caminho, permissoes);
}

template <class TCondicao>
bool Esperar(TCondicao condicao) {
    // Polls every 50 ms for at most ten seconds; a timeout returns false so the test fails instead
    // of hanging.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > limite) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The new build records the session it runs in, which must not be the old program's.
constexpr const char* kBuildNova =
    "#!/bin/sh\n"
    "set -- $(cat /proc/$$/stat)\n"
    "echo \"$6\" > \"$(dirname \"$0\")/iniciado\"\n";

TEST(TrocaDoExecutavel, ScriptTrocaIniciaABuildNovaESeApaga) {
    TPastaTemporaria raiz;
    // A dotted folder and every character the shell would otherwise interpret.
    const fs::path pasta = raiz.Caminho() / "v1.0 it's \"q\" $HOME `false` \\n";
    fs::create_directory(pasta);
    const fs::path exe = pasta / "korvane-linux-x86_64";
    Gravar(exe, "#!/bin/sh\necho velho\n", fs::perms::owner_all);
    Gravar(CaminhoTemporarioDoExecutavel(exe), kBuildNova,
           fs::perms::owner_read | fs::perms::owner_write);

    const fs::path script = EscreverScriptDeAtualizacao(exe);
    EXPECT_EQ(script, pasta / "update_script.sh");

    // Started from a child that ends at once, as the program does right after.
    const pid_t programa = fork();
    ASSERT_GE(programa, 0);
    if (programa == 0) {
        IniciarScriptDeAtualizacao(script);
        // _exit skips the test framework's exit handlers and buffered output the child inherited.
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(programa, &estado, 0), programa);

    const fs::path marcador = pasta / "iniciado";
    // Non-empty is required because the file can exist before echo has written the session id.
    ASSERT_TRUE(Esperar([&] { return fs::exists(marcador) && !Ler(marcador).empty(); }))
        << "the new build was not started";
    EXPECT_TRUE(Esperar([&] { return !fs::exists(script); })) << "the script is still there";
    EXPECT_EQ(Ler(exe), kBuildNova);
    EXPECT_NE(fs::status(exe).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(fs::exists(CaminhoTemporarioDoExecutavel(exe)));
    // Field six of /proc stat is the session id, compared with this test's own session.
    EXPECT_NE(std::stol(Ler(marcador)), static_cast<long>(getsid(0)));
}

}  // namespace
