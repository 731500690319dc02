#include "platform/ScriptDeAtualizacao.h"
#include "platform/TrocaDoExecutavel.h"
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

std::string Ler(const fs::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), {}};
}

void Gravar(const fs::path& caminho, const std::string& texto) {
    std::ofstream(caminho, std::ios::binary) << texto;
    fs::permissions(caminho, fs::perms::owner_all);
}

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

struct TCaso {
    const char* Nome;
    std::string Nova;
    TResultadoDaTroca Resultado;
};

// The swap as the old build runs it, in a folder the shell would misread, with a program
// that ends a moment after the swap began.
TEST(TrocaDoExecutavel, SoFicaANovaQueConfirma) {
    const TCaso casos[] = {
        {"confirms",
         "#!/bin/sh\n[ \"$1\" = --confirmar-atualizacao ] && echo ok > \"$0.confirmado\"\n",
         TResultadoDaTroca::Concluida},
        {"crashes at once", "#!/bin/sh\nkill -SEGV $$\n", TResultadoDaTroca::Desfeita},
        {"hangs", "#!/bin/sh\nexec sleep 600\n", TResultadoDaTroca::Desfeita},
        {"cannot start", "MZ not a program here", TResultadoDaTroca::Desfeita},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TPastaTemporaria raiz;
        const fs::path pasta = raiz.Caminho() / "a b&c!d^e%f 'ção' $x";
        fs::create_directory(pasta);
        const fs::path exe = pasta / "korvane-linux-x86_64";
        Gravar(exe, kVelha);
        Gravar(CaminhoTemporarioDoExecutavel(exe), caso.Nova);
        fs::permissions(CaminhoTemporarioDoExecutavel(exe), fs::perms::owner_read);

        const pid_t programa = fork();
        ASSERT_GE(programa, 0);
        if (programa == 0) {
            usleep(300 * 1000);
            _exit(0);
        }
        const auto inicio = std::chrono::steady_clock::now();
        const TResultadoDaTroca resultado = TrocarExecutavel(exe, programa, {10s, 2s});
        EXPECT_GE(std::chrono::steady_clock::now() - inicio, 300ms) << "did not wait";
        int estado = 0;
        waitpid(programa, &estado, 0);

        EXPECT_EQ(resultado, caso.Resultado);
        EXPECT_FALSE(fs::exists(CaminhoTemporarioDoExecutavel(exe)));
        EXPECT_FALSE(fs::exists(CaminhoDaConfirmacao(exe)));
        if (caso.Resultado == TResultadoDaTroca::Concluida) {
            EXPECT_EQ(Ler(exe), caso.Nova);
            // Removed by the script once this process, the old build, has ended.
            EXPECT_EQ(Ler(CaminhoDaVersaoAnterior(exe)), kVelha);
            EXPECT_FALSE(fs::exists(pasta / "restaurada"));
        } else {
            EXPECT_EQ(Ler(exe), kVelha);
            EXPECT_FALSE(fs::exists(CaminhoDaVersaoAnterior(exe)));
            EXPECT_TRUE(Esperar([&] { return !Ler(pasta / "restaurada").empty(); }));
            EXPECT_EQ(Ler(pasta / "restaurada"), "--atualizacao-desfeita\n");
        }
    }
}

TEST(TrocaDoExecutavel, NadaMudaSemBuildNovaOuSeOProgramaNaoTermina) {
    TPastaTemporaria pasta;
    const fs::path exe = pasta.Caminho() / "korvane-linux-x86_64";
    Gravar(exe, kVelha);
    EXPECT_EQ(TrocarExecutavel(exe, 999999999, {1s, 1s}), TResultadoDaTroca::NaoFeita);

    Gravar(CaminhoTemporarioDoExecutavel(exe), "#!/bin/sh\n");
    EXPECT_EQ(TrocarExecutavel(exe, getpid(), {300ms, 1s}), TResultadoDaTroca::NaoFeita);
    EXPECT_EQ(Ler(exe), kVelha);
    EXPECT_TRUE(fs::exists(CaminhoTemporarioDoExecutavel(exe)));
}

}  // namespace
