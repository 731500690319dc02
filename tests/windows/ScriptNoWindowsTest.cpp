#include "platform/ScriptDeAtualizacao.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Ler(const fs::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), {}};
}

std::string BatchEsperado(const std::string& pasta) {
    std::string texto = "@echo off\r\ntimeout /t 2 /nobreak > nul\r\n";
    texto += "del \"" + pasta + "\\Korvane.exe\"\r\n";
    texto += "ren \"" + pasta + "\\Korvane.new\" \"Korvane.exe\"\r\n";
    texto += "start \"\" \"" + pasta + "\\Korvane.exe\"\r\n";
    return texto + "del \"%~f0\"\r\n";
}

struct TCasoDePagina {
    unsigned Pagina;
    std::string Bytes;
};

TEST(ScriptNoWindows, BatchNaPaginaDeCodigoComLetrasAcentuadas) {
    const std::wstring texto = TextoDoScriptWindows(L"C:\\Programas\\Configuração\\Korvane.exe");
    const std::vector<TCasoDePagina> casos = {
        {1252, BatchEsperado("C:\\Programas\\Configura\xE7\xE3o")},
        {850, BatchEsperado("C:\\Programas\\Configura\x87\xC6o")},
        {65001, BatchEsperado("C:\\Programas\\Configura\xC3\xA7\xC3\xA3o")},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(TextoNaPaginaDeCodigo(texto, caso.Pagina), caso.Bytes) << caso.Pagina;
    }
}

TEST(ScriptNoWindows, RecusaCaminhoQueAPaginaNaoRepresentaExatamente) {
    // Best fit would turn Ł into L, another folder; Cyrillic has no form at all in 1252.
    for (const wchar_t* exe : {L"C:\\Łódź\\Korvane.exe", L"C:\\Программы\\Korvane.exe"}) {
        EXPECT_THROW(TextoNaPaginaDeCodigo(TextoDoScriptWindows(exe), 1252), std::runtime_error);
    }
}

bool PaginaDoConsoleConhecida() {
    // ç and ú have the same bytes in both.
    return PaginaDeCodigoDoConsole() == 437 || PaginaDeCodigoDoConsole() == 850;
}

TEST(ScriptNoWindows, GravaOBatchNaPaginaDoConsoleAoLadoDoExecutavel) {
    if (!PaginaDoConsoleConhecida()) {
        GTEST_SKIP() << "console code page " << PaginaDeCodigoDoConsole();
    }
    TPastaTemporaria raiz;
    const fs::path pasta = raiz.Caminho() / L"Açúcar 100%";
    fs::create_directory(pasta);

    const fs::path script = EscreverScriptDeAtualizacao(pasta / L"Korvane.exe");
    EXPECT_EQ(script, pasta / L"update_script.bat");
    const std::string textoDaPasta =
        TextoNaPaginaDeCodigo(raiz.Caminho().wstring(), PaginaDeCodigoDoConsole()) +
        "\\A\x87\xA3"
        "car 100%%";
    EXPECT_EQ(Ler(script), BatchEsperado(textoDaPasta));
}

TEST(ScriptNoWindows, NadaEGravadoQuandoOCaminhoNaoCabeNaPagina) {
    if (!PaginaDoConsoleConhecida()) {
        GTEST_SKIP() << "console code page " << PaginaDeCodigoDoConsole();
    }
    TPastaTemporaria raiz;
    const fs::path pasta = raiz.Caminho() / L"Программы";
    fs::create_directory(pasta);
    EXPECT_THROW(EscreverScriptDeAtualizacao(pasta / L"Korvane.exe"), std::runtime_error);
    EXPECT_FALSE(fs::exists(pasta / L"update_script.bat"));
}

}  // namespace
