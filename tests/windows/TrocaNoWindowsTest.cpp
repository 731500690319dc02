#include "platform/Executavel.h"
#include "platform/ScriptDeAtualizacao.h"
#include "platform/TrocaDoExecutavel.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

template <class TCondicao>
bool Esperar(TCondicao condicao) {
    const auto limite = std::chrono::steady_clock::now() + 20s;
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > limite) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

fs::path Substituto(const wchar_t* nome) {
    return CaminhoDoExecutavel().parent_path() / nome;
}

std::string SegundaLinha(const std::string& texto) {
    const auto fim = texto.find('\n');
    return fim == texto.npos ? std::string() : texto.substr(fim + 1);
}

// No process has this id (Windows' ids are multiples of 4): the program has ended.
constexpr long kProgramaEncerrado = 0x3FFFFFFD;

// What holds the confirmation's name before the swap begins.
enum class TPlantada { Nada, ConfirmacaoAntiga, PastaCheia, ArquivoAberto };

struct TCaso {
    const wchar_t* Substituto;
    TResultadoDaTroca Resultado;
    TPlantada Plantada = TPlantada::Nada;
    bool Conferida = true;  // what the swap's check of the new build answers
    const char* Restaurada = "--atualizacao-desfeita";  // how the old build is started again
};

// A file open without FILE_SHARE_DELETE cannot be removed while this lives.
class TArquivoPreso {
public:
    explicit TArquivoPreso(const fs::path& caminho)
        : FArquivo(CreateFileW(caminho.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~TArquivoPreso() {
        if (FArquivo != INVALID_HANDLE_VALUE) {
            CloseHandle(FArquivo);
        }
    }
    TArquivoPreso(const TArquivoPreso&) = delete;
    TArquivoPreso& operator=(const TArquivoPreso&) = delete;

private:
    HANDLE FArquivo;
};

// The swap as the old build runs it, with Windows' own processes: the confirmation, a crash,
// a hang ended after the time, each in a folder cmd would misread; a confirmation's name that
// cannot be cleared, or a build that fails its check, stops the swap before anything moves.
TEST(TrocaNoWindows, SoFicaANovaQueConfirma) {
    const TCaso casos[] = {
        {L"substituto.exe", TResultadoDaTroca::Concluida},
        {L"substituto.exe", TResultadoDaTroca::Concluida, TPlantada::ConfirmacaoAntiga},
        {L"substituto_quebra.exe", TResultadoDaTroca::Desfeita},
        {L"substituto_trava.exe", TResultadoDaTroca::Desfeita},
        {L"substituto_quebra.exe", TResultadoDaTroca::Desfeita, TPlantada::ConfirmacaoAntiga},
        {L"substituto.exe", TResultadoDaTroca::Recusada, TPlantada::PastaCheia, true,
         "--confirmacao-presa"},
        {L"substituto.exe", TResultadoDaTroca::Recusada, TPlantada::ArquivoAberto, true,
         "--confirmacao-presa"},
        {L"substituto.exe", TResultadoDaTroca::Recusada, TPlantada::Nada, false,
         "--atualizacao-nao-conferida"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(fs::path(caso.Substituto).string() + " " +
                     std::to_string(static_cast<int>(caso.Plantada)));
        TPastaTemporaria raiz;
        const fs::path pasta = raiz.Caminho() / L"Korvane & cia !x^y 100% Açúcar";
        fs::create_directory(pasta);
        const fs::path exe = pasta / L"Korvane.exe";
        const fs::path confirmacao = CaminhoDaConfirmacao(exe);
        // The old build: started again after a rollback, it records how and ends.
        const fs::path velha = Substituto(L"substituto_quebra.exe");
        fs::copy_file(velha, exe);
        fs::copy_file(Substituto(caso.Substituto), CaminhoTemporarioDoExecutavel(exe));
        std::optional<TArquivoPreso> preso;
        if (caso.Plantada == TPlantada::ConfirmacaoAntiga) {
            std::ofstream(confirmacao, std::ios::binary) << "4\n";
        } else if (caso.Plantada == TPlantada::PastaCheia) {
            fs::create_directories(confirmacao / L"dentro");
        } else if (caso.Plantada == TPlantada::ArquivoAberto) {
            preso.emplace(confirmacao);
        }
        const auto conferir = [&](const fs::path&) { return caso.Conferida; };

        const TResultadoDaTroca resultado =
            TrocarExecutavel(exe, kProgramaEncerrado, {10s, 3s}, conferir);
        preso.reset();

        EXPECT_EQ(resultado, caso.Resultado);
        EXPECT_FALSE(fs::exists(CaminhoTemporarioDoExecutavel(exe)));
        EXPECT_EQ(fs::exists(confirmacao), caso.Resultado == TResultadoDaTroca::Recusada &&
                                               caso.Plantada != TPlantada::Nada);
        if (caso.Resultado == TResultadoDaTroca::Concluida) {
            EXPECT_EQ(Ler(exe), Ler(Substituto(caso.Substituto)));
            EXPECT_EQ(SegundaLinha(Ler(pasta / L"iniciado")), "--confirmar-atualizacao");
            EXPECT_EQ(Ler(CaminhoDaVersaoAnterior(exe)), Ler(velha));
        } else {
            EXPECT_EQ(Ler(exe), Ler(velha));
            EXPECT_FALSE(fs::exists(CaminhoDaVersaoAnterior(exe)));
            EXPECT_TRUE(Esperar([&] {
                return fs::exists(pasta / L"iniciado") &&
                       SegundaLinha(Ler(pasta / L"iniciado")) == caso.Restaurada;
            }));
        }
        // The folder goes once nothing runs from it.
        std::this_thread::sleep_for(300ms);
    }
}

// The script through the real command interpreter, opened by the shell, hidden: it runs the
// old build's swap and then removes the old build and itself.
TEST(TrocaNoWindows, ScriptRodaATrocaEApagaOQueSobrou) {
    TPastaTemporaria raiz;
    const fs::path pasta = raiz.Caminho() / L"Korvane & cia !x^y 100% Açúcar";
    fs::create_directory(pasta);
    const fs::path exe = pasta / L"Korvane.exe";
    // Stands for the old build's swap: records how it was run and leaves a .old behind.
    fs::copy_file(Substituto(L"substituto_quebra.exe"), exe);
    std::ofstream(CaminhoDaVersaoAnterior(exe), std::ios::binary) << "build velha";

    const fs::path script = EscreverScriptDeAtualizacao(exe, 4242);
    IniciarScriptDeAtualizacao(script);

    ASSERT_TRUE(Esperar([&] {
        return fs::exists(pasta / L"iniciado") && !SegundaLinha(Ler(pasta / L"iniciado")).empty();
    }));
    EXPECT_EQ(SegundaLinha(Ler(pasta / L"iniciado")), "--trocar-executavel");
    EXPECT_TRUE(Esperar([&] { return !fs::exists(script); })) << "the script is still there";
    EXPECT_FALSE(fs::exists(CaminhoDaVersaoAnterior(exe)));
}

}  // namespace
