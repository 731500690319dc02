#include "platform/Executavel.h"
#include "platform/ScriptDeAtualizacao.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Ler(const fs::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), {}};
}

template <class TCondicao>
bool Esperar(TCondicao condicao) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > limite) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The swap through the real command interpreter: the script opened by the shell, hidden.
TEST(TrocaNoWindows, ScriptTrocaIniciaABuildNovaESeApaga) {
    TPastaTemporaria raiz;
    // No "%": Wine's cmd expands "%~f0" a second time, so a script in such a folder cannot
    // delete itself there (Windows' cmd expands once).
    const fs::path pasta = raiz.Caminho() / L"Korvane & cia (x86) Açúcar";
    fs::create_directory(pasta);
    const fs::path exe = pasta / L"Korvane.exe";
    std::ofstream(exe, std::ios::binary) << "build velha";
    const fs::path substituto = CaminhoDoExecutavel().parent_path() / L"substituto.exe";
    fs::copy_file(substituto, CaminhoTemporarioDoExecutavel(exe));

    const fs::path script = EscreverScriptDeAtualizacao(exe);
    IniciarScriptDeAtualizacao(script);

    const fs::path marcador = pasta / L"iniciado";
    ASSERT_TRUE(Esperar([&] { return !Ler(marcador).empty(); })) << "the new build was not started";
    EXPECT_TRUE(Esperar([&] { return !fs::exists(script); })) << "the script is still there";
    const std::string iniciadoDe = Ler(marcador);
    EXPECT_TRUE(fs::equivalent(std::u8string(iniciadoDe.begin(), iniciadoDe.end()), exe))
        << "started from " << iniciadoDe;
    EXPECT_EQ(Ler(exe), Ler(substituto));
    EXPECT_FALSE(fs::exists(CaminhoTemporarioDoExecutavel(exe)));
}

}  // namespace
