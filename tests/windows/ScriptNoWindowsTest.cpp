/*
 * Checks the update batch script on Windows. TextoDoScriptWindows builds the script's wide text
 * for an executable and a process id. TextoNaPaginaDeCodigo turns that text into bytes of a given
 * code page, and throws when a character has no exact form. EscreverScriptDeAtualizacao writes the
 * script as update_script.bat beside the executable, in the console's code page.
 */
#include "platform/ScriptDeAtualizacao.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The script of the program named nome (bytes in the page), for process 7.
std::string BatchEsperado(const std::string& nome) {
    // The script starts the program by name from its own folder, with --trocar-executavel and the
    // id. If the .old copy still exists, it waits about a second with ping, then deletes that
    // copy, then deletes itself. Lines end in CRLF.
    return "@echo off\r\nstart \"\" /wait \".\\" + nome + ".exe\" --trocar-executavel 7\r\n" +
           "if exist \"" + nome + ".old\" ping -n 2 127.0.0.1 > nul\r\n" + "if exist \"" + nome +
           ".old\" del \"" + nome + ".old\"\r\ndel \"update_script.bat\"\r\n";
}

struct TCasoDePagina {
    unsigned Pagina;
    std::string Bytes;
};

TEST(ScriptNoWindows, BatchNaPaginaDeCodigoComLetrasAcentuadas) {
    const std::wstring texto = TextoDoScriptWindows(L"C:\\Programas\\Configuração.exe", 7);
    // The same text in code pages 1252, 850 and 65001 (UTF-8); only the bytes of the two accented
    // letters differ.
    const std::vector<TCasoDePagina> casos = {
        {1252, BatchEsperado("Configura\xE7\xE3o")},
        {850, BatchEsperado("Configura\x87\xC6o")},
        {65001, BatchEsperado("Configura\xC3\xA7\xC3\xA3o")},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(TextoNaPaginaDeCodigo(texto, caso.Pagina), caso.Bytes) << caso.Pagina;
    }
}

TEST(ScriptNoWindows, RecusaCaminhoQueAPaginaNaoRepresentaExatamente) {
    // Best fit would turn Ł into L, another folder; Cyrillic has no form at all in 1252.
    for (const wchar_t* exe : {L"C:\\K\\Łódź.exe", L"C:\\K\\Программы.exe"}) {
        EXPECT_THROW(TextoNaPaginaDeCodigo(TextoDoScriptWindows(exe, 7), 1252), std::runtime_error);
    }
}

bool PaginaDoConsoleConhecida() {
    // ç and ú have the same bytes in both.
    return PaginaDeCodigoDoConsole() == 437 || PaginaDeCodigoDoConsole() == 850;
}

TEST(ScriptNoWindows, GravaOBatchNaPaginaDoConsoleAoLadoDoExecutavel) {
    // The expected bytes below hold only for pages 437 and 850, so any other console page skips
    // the test.
    if (!PaginaDoConsoleConhecida()) {
        GTEST_SKIP() << "console code page " << PaginaDeCodigoDoConsole();
    }
    TPastaTemporaria raiz;
    // A folder no code page holds: it never reaches the script.
    const fs::path pasta = raiz.Caminho() / L"Программы & 100%";
    fs::create_directory(pasta);

    const fs::path script = EscreverScriptDeAtualizacao(pasta / L"Açúcar 100%.exe", 7);
    // The script lands in the executable's folder under a fixed name.
    EXPECT_EQ(script, pasta / L"update_script.bat");
    // The name's percent sign appears doubled, as cmd needs in a batch file, and the accented
    // letters appear as console-page bytes.
    EXPECT_EQ(Ler(script), BatchEsperado("A\x87\xA3"
                                         "car 100%%"));
}

TEST(ScriptNoWindows, NadaEGravadoQuandoOCaminhoNaoCabeNaPagina) {
    if (!PaginaDoConsoleConhecida()) {
        GTEST_SKIP() << "console code page " << PaginaDeCodigoDoConsole();
    }
    TPastaTemporaria raiz;
    EXPECT_THROW(EscreverScriptDeAtualizacao(raiz.Caminho() / L"Программы.exe", 7),
                 std::runtime_error);
    // The refusal comes before anything is written, so no partial script is left behind.
    EXPECT_FALSE(fs::exists(raiz.Caminho() / L"update_script.bat"));
}

}  // namespace
