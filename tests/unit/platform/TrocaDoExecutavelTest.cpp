/*
 * Tests TrocarExecutavel, which, once a running program has ended, swaps a staged new build into
 * an executable's place and runs it. It keeps the new build only if that build confirms itself,
 * and otherwise puts the old build back and restarts it with an argument that names why. Shell
 * scripts stand in for both builds: the old one writes the argument it was restarted with into
 * "restaurada", and each new one confirms, crashes, hangs or fakes a confirmation. A forked child
 * plays the running program. After each swap the test checks the returned TResultadoDaTroca and
 * every file left on disk.
 */
#include "platform/ScriptDeAtualizacao.h"
#include "platform/TrocaDoExecutavel.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives the owner read, write and execute on top of writing the bytes as they are, so the scripts
// can be started. fs::permissions here replaces the whole mode rather than adding to it.
void Gravar(const fs::path& caminho, const std::string& texto) {
    std::ofstream(caminho, std::ios::binary) << texto;
    fs::permissions(caminho, fs::perms::owner_all);
}

// Polls every 50 ms for up to 10 s. It returns false on timeout instead of failing, so callers
// wrap it in EXPECT_TRUE. It is needed because the restored old build runs on its own after the
// swap returns.
bool Esperar(const auto& condicao) {
    const auto limite = std::chrono::steady_clock::now() + 10s;
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > limite) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// The old build: started again after a rollback, it writes how it was started.
constexpr const char* kVelha = "#!/bin/sh\necho \"$1\" > \"${0%/*}/restaurada\"\n";

// What sits at the confirmation's name before the swap begins.
enum class TPlantada { Nada, ConfirmacaoAntiga, PastaVazia, PastaCheia };

// One scenario. The defaults describe the usual rollback: nothing planted, the check passes, and
// the old build is restarted with --atualizacao-desfeita.
struct TCaso {
    const char* Nome;
    std::string Nova;
    TResultadoDaTroca Resultado;
    TPlantada Plantada = TPlantada::Nada;
    bool Conferida = true;  // what the swap's check of the new build answers
    const char* Restaurada = "--atualizacao-desfeita\n";  // how the old build is started again
};

// Only PastaCheia leaves something a plain removal cannot clear, a folder holding a subfolder. The
// table expects that case to end as Recusada, with the old build restarted as --confirmacao-presa.
void Plantar(TPlantada plantada, const fs::path& confirmacao) {
    switch (plantada) {
        case TPlantada::Nada:
            break;
        case TPlantada::ConfirmacaoAntiga:
            Gravar(confirmacao, "1\n");
            break;
        case TPlantada::PastaVazia:
            fs::create_directory(confirmacao);
            break;
        case TPlantada::PastaCheia:
            fs::create_directories(confirmacao / "dentro");
            break;
    }
}

// Touches "iniciada" so the test can tell the build ran at all. Only when started with
// --confirmar-atualizacao does it write its own pid ($$) to "<its path>.confirmado". kQuebra also
// marks itself as started but then kills itself with SIGSEGV, so it never confirms.
constexpr const char* kConfirma =
    "#!/bin/sh\ntouch \"${0%/*}/iniciada\"\n"
    "[ \"$1\" = --confirmar-atualizacao ] && echo $$ > \"$0.confirmado\"\n";
constexpr const char* kQuebra = "#!/bin/sh\ntouch \"${0%/*}/iniciada\"\nkill -SEGV $$\n";

// The swap as the old build runs it, in a folder the shell would misread, with a program
// that ends a moment after the swap began. Only a regular file the started build made,
// holding its own id, confirms it; a name that cannot be cleared first stops the swap.
TEST(TrocaDoExecutavel, SoFicaANovaQueConfirma) {
    // Every Desfeita case does run the new build but gets no valid confirmation: a wrong pid (1),
    // a folder, a symlink rather than a regular file, a stale file planted before the swap, or
    // nothing at all. Recusada cases never run the new build.
    const TCaso casos[] = {
        {"confirms", kConfirma, TResultadoDaTroca::Concluida},
        {"confirms over an old confirmation", kConfirma, TResultadoDaTroca::Concluida,
         TPlantada::ConfirmacaoAntiga},
        {"crashes at once", "#!/bin/sh\nkill -SEGV $$\n", TResultadoDaTroca::Desfeita},
        {"hangs", "#!/bin/sh\nexec sleep 600\n", TResultadoDaTroca::Desfeita},
        {"cannot start", "MZ not a program here", TResultadoDaTroca::Desfeita},
        {"another process's id", "#!/bin/sh\necho 1 > \"$0.confirmado\"\nexec sleep 600\n",
         TResultadoDaTroca::Desfeita},
        {"a folder made by the new build", "#!/bin/sh\nmkdir \"$0.confirmado\"\nkill -SEGV $$\n",
         TResultadoDaTroca::Desfeita},
        {"a link to its id",
         "#!/bin/sh\necho $$ > \"$0.id\"\nln -s \"$0.id\" \"$0.confirmado\"\nexec sleep 600\n",
         TResultadoDaTroca::Desfeita},
        {"an old confirmation, then a crash", kQuebra, TResultadoDaTroca::Desfeita,
         TPlantada::ConfirmacaoAntiga},
        {"an empty folder there, then a crash", kQuebra, TResultadoDaTroca::Desfeita,
         TPlantada::PastaVazia},
        {"a folder there that cannot be removed", kQuebra, TResultadoDaTroca::Recusada,
         TPlantada::PastaCheia, true, "--confirmacao-presa\n"},
        {"fails its check", kConfirma, TResultadoDaTroca::Recusada, TPlantada::Nada, false,
         "--atualizacao-nao-conferida\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TPastaTemporaria raiz;
        const fs::path pasta = raiz.Caminho() / "a b&c!d^e%f 'ção' $x";
        fs::create_directory(pasta);
        const fs::path exe = pasta / "korvane-linux-x86_64";
        // The staged build sits at a path derived from exe, and is later made readable by its
        // owner only. The swap therefore cannot rely on the staged file's own mode to run it.
        const fs::path nova = CaminhoTemporarioDoExecutavel(exe);
        Gravar(exe, kVelha);
        Gravar(nova, caso.Nova);
        fs::permissions(nova, fs::perms::owner_read);
        // The checker in this test ignores the signature's content. The file exists only so the
        // test can see the swap removes it in every case.
        Gravar(CaminhoDaAssinaturaDaBuildNova(nova), "assinatura");
        Plantar(caso.Plantada, CaminhoDaConfirmacao(exe));
        fs::path conferida;
        // Records the path it was asked about, so the test can see the check ran on the staged
        // file, and answers the case's Conferida.
        const auto conferir = [&](const fs::path& caminho) {
            conferida = caminho;
            return caso.Conferida;
        };

        // The child stands in for the running program and exits after 300 ms. _exit skips the test
        // runner's exit handlers in the child. It is reaped only after the swap returns, so the
        // swap must count an unreaped child as ended.
        const pid_t programa = fork();
        ASSERT_GE(programa, 0);
        if (programa == 0) {
            usleep(300 * 1000);
            _exit(0);
        }
        const auto inicio = std::chrono::steady_clock::now();
        const TResultadoDaTroca resultado = TrocarExecutavel(exe, programa, {10s, 2s}, conferir);
        EXPECT_GE(std::chrono::steady_clock::now() - inicio, 300ms) << "did not wait";
        int estado = 0;
        waitpid(programa, &estado, 0);

        EXPECT_EQ(resultado, caso.Resultado);
        EXPECT_EQ(conferida, nova);
        // Whatever the outcome, the staged build and its signature are gone. The confirmation's
        // name is also gone, except when it is the folder that could not be removed.
        EXPECT_FALSE(fs::exists(nova));
        EXPECT_FALSE(fs::exists(CaminhoDaAssinaturaDaBuildNova(nova)));
        EXPECT_EQ(fs::exists(CaminhoDaConfirmacao(exe)), caso.Plantada == TPlantada::PastaCheia);
        if (caso.Resultado == TResultadoDaTroca::Concluida) {
            EXPECT_EQ(Ler(exe), caso.Nova);
            // Removed by the script once this process, the old build, has ended.
            EXPECT_EQ(Ler(CaminhoDaVersaoAnterior(exe)), kVelha);
            EXPECT_FALSE(fs::exists(pasta / "restaurada"));
        } else {
            // On rollback the old bytes are back and no previous-version copy is kept.
            EXPECT_EQ(Ler(exe), kVelha);
            EXPECT_FALSE(fs::exists(CaminhoDaVersaoAnterior(exe)));
            // The file is also checked to be non-empty, because the shell creates it before echo
            // fills it.
            EXPECT_TRUE(Esperar([&] {
                return fs::exists(pasta / "restaurada") && !fs::is_empty(pasta / "restaurada");
            }));
            EXPECT_EQ(Ler(pasta / "restaurada"), caso.Restaurada);
        }
        if (caso.Resultado == TResultadoDaTroca::Recusada) {
            EXPECT_FALSE(fs::exists(pasta / "iniciada")) << "a refused build was run";
        }
    }
}

TEST(TrocaDoExecutavel, NadaMudaSemBuildNovaOuSeOProgramaNaoTermina) {
    TPastaTemporaria pasta;
    const fs::path exe = pasta.Caminho() / "korvane-linux-x86_64";
    Gravar(exe, kVelha);
    // No staged build: nothing to swap, whatever the pid.
    EXPECT_EQ(TrocarExecutavel(exe, 999999999, {1s, 1s}), TResultadoDaTroca::NaoFeita);

    Gravar(CaminhoTemporarioDoExecutavel(exe), "#!/bin/sh\n");
    // The program is this test process, which does not end while the swap waits. The executable is
    // untouched and the staged build is kept for a later try.
    EXPECT_EQ(TrocarExecutavel(exe, getpid(), {300ms, 1s}), TResultadoDaTroca::NaoFeita);
    EXPECT_EQ(Ler(exe), kVelha);
    EXPECT_TRUE(fs::exists(CaminhoTemporarioDoExecutavel(exe)));
}

}  // namespace
