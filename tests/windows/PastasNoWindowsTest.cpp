/*
 * Checks the folder helpers on Windows: where the temporary folder comes from, the default install
 * folder and its KORVANE_PASTA override, how CaminhoCompleto and CaminhoCanonico resolve paths,
 * and that CaminhoDoExecutavel names the running test. Environment changes go through _wputenv_s,
 * so wide names survive. Each test puts the variable back, so later tests see the real
 * environment.
 */
#include "platform/CaminhoCompleto.h"
#include "platform/Executavel.h"
#include "platform/Pastas.h"
#include "platform/TConfiguracao.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Sets TEMP for one test and puts the old value back.
class TTempDoTeste {
public:
    // The earlier TEMP is kept only if it was set, so FAntigo stays empty for an unset variable.
    explicit TTempDoTeste(const wchar_t* valor) {
        if (const wchar_t* antigo = _wgetenv(L"TEMP")) {
            FAntigo = antigo;
        }
        _wputenv_s(L"TEMP", valor);
    }
    // Setting an empty value removes the variable in the C runtime, so a TEMP that was unset
    // before ends unset again.
    ~TTempDoTeste() { _wputenv_s(L"TEMP", FAntigo ? FAntigo->c_str() : L""); }
    TTempDoTeste(const TTempDoTeste&) = delete;
    TTempDoTeste& operator=(const TTempDoTeste&) = delete;

private:
    std::optional<std::wstring> FAntigo;
};

TEST(PastasNoWindows, TempDoAmbienteMesmoComLetrasAcentuadas) {
    for (const wchar_t* temp : {L"D:\\Temp", L"C:\\Users\\João\\AppData\\Local\\Temp"}) {
        const TTempDoTeste ambiente(temp);
        EXPECT_EQ(PastaTemporaria(LerConfiguracao()), std::filesystem::path(temp));
    }
}

TEST(PastasNoWindows, SemTempUsaAPastaTemporariaDoSistema) {
    // An empty value removes TEMP, so PastaTemporaria must fall back to the system's own temporary
    // directory.
    const TTempDoTeste ambiente(L"");
    EXPECT_EQ(PastaTemporaria(LerConfiguracao()), std::filesystem::temp_directory_path());
}

TEST(PastasNoWindows, PastaPadraoEhCTervaloOuADaLoja) {
    // With KORVANE_PASTA unset the default is the fixed folder. The override is then read as wide
    // text, keeping its accented letters.
    EXPECT_EQ(PastaPadraoDeInstalacao(LerConfiguracao()), std::filesystem::path(L"C:\\Tervalo"));
    const wchar_t* kDaLoja = L"D:\\Lojas\\S\u00e3o Jo\u00e3o\\Tervalo";
    ASSERT_EQ(_wputenv_s(L"KORVANE_PASTA", kDaLoja), 0);
    const std::filesystem::path lida = PastaPadraoDeInstalacao(LerConfiguracao());
    // The override is cleared before the check, so a failure leaves no override for later tests.
    _wputenv_s(L"KORVANE_PASTA", L"");
    EXPECT_EQ(lida.wstring(), kDaLoja);
}

// A shop's share keeps its name: MinGW's std::filesystem::absolute would put it on the
// current drive.
TEST(PastasNoWindows, CaminhoCompletoDeUmCompartilhamento) {
    std::error_code erro;
    EXPECT_EQ(CaminhoCompleto(L"\\\\servidor\\korvane\\listas", erro).wstring(),
              L"\\\\servidor\\korvane\\listas");
    EXPECT_FALSE(erro);
    // The ".." step is folded away, so the result is the plain folder.
    EXPECT_EQ(CaminhoCompleto(L"C:\\Tervalo\\..\\Tervalo", erro).wstring(), L"C:\\Tervalo");
}

TEST(PastasNoWindows, CaminhoCanonicoSemOPrefixoDoSistema) {
    const TPastaTemporaria raiz("korvane-canonico");
    std::filesystem::create_directories(raiz.Caminho() / "a");
    std::filesystem::create_directories(raiz.Caminho() / "b");
    std::error_code erro;
    const std::filesystem::path direto = CaminhoCanonico(raiz.Caminho() / "b", erro);
    ASSERT_FALSE(erro) << erro.message();
    EXPECT_EQ(CaminhoCanonico(raiz.Caminho() / "a" / ".." / "b", erro), direto);
    EXPECT_FALSE(direto.wstring().starts_with(L"\\\\?\\")) << direto;
    EXPECT_EQ(direto.filename(), L"b");
    // A folder that does not exist must report an error through erro.
    CaminhoCanonico(raiz.Caminho() / "nenhuma", erro);
    EXPECT_TRUE(erro);
}

TEST(PastasNoWindows, CaminhoDoExecutavelEhOProprioTeste) {
    const std::filesystem::path exe = CaminhoDoExecutavel();
    EXPECT_TRUE(exe.is_absolute()) << exe;
    EXPECT_EQ(exe.filename(), L"korvane_windows_test.exe");
    EXPECT_TRUE(std::filesystem::exists(exe));
}

}  // namespace
