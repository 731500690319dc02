/*
 * Tests the helpers that prepare self-update: the temporary executable path, the Windows batch and
 * POSIX shell texts that relaunch the program with --trocar-executavel and a number, and the
 * function that writes that script beside the executable. The script texts are compared whole, so
 * any change to their wording must be made in these strings too. The last test plants links and
 * then a folder at the script's name to pin how the writer treats what is already there.
 */
#include "platform/ScriptDeAtualizacao.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One row: an executable path and the temporary path expected for it.
struct TCasoDeTempExe {
    std::filesystem::path Exe;
    std::filesystem::path TempExe;
};

// Only the name's last extension becomes ".new", or ".new" is appended when there is none. Dots in
// folder names such as v1.0.6 are left alone, and a leading-dot name counts as having no
// extension, so ".korvane" becomes ".korvane.new".
TEST(ScriptDeAtualizacao, TempExeTrocaSoAExtensaoDoNome) {
    const std::vector<TCasoDeTempExe> casos = {
#ifdef _WIN32
        {L"C:\\Apps\\Korvane\\Korvane.exe", L"C:\\Apps\\Korvane\\Korvane.new"},
        {L"C:\\Apps\\Korvane\\Korvane", L"C:\\Apps\\Korvane\\Korvane.new"},
        {L"C:\\Apps\\v1.0.6\\Korvane", L"C:\\Apps\\v1.0.6\\Korvane.new"},
        {L"C:\\Apps\\v1.0.6\\Korvane.1.exe", L"C:\\Apps\\v1.0.6\\Korvane.1.new"},
#else
        {"/opt/Korvane/Korvane.exe", "/opt/Korvane/Korvane.new"},
        {"/opt/Korvane/korvane-linux-x86_64", "/opt/Korvane/korvane-linux-x86_64.new"},
        {"/opt/v1.0.6/korvane", "/opt/v1.0.6/korvane.new"},
        {"/opt/v1.0.6/korvane.1.exe", "/opt/v1.0.6/korvane.1.new"},
        {"/opt/k/.korvane", "/opt/k/.korvane.new"},
#endif
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(CaminhoTemporarioDoExecutavel(caso.Exe), caso.TempExe) << caso.Exe;
    }
}

TEST(ScriptDeAtualizacao, BatchDoExecutavelPadrao) {
    // The batch starts the program by its bare name relative to the current folder and waits for
    // it. While "Korvane.old" exists it pings localhost once as a pause, then deletes it, and
    // finally deletes the batch itself.
    EXPECT_EQ(TextoDoScriptWindows(L"C:\\Apps\\Korvane\\Korvane.exe", 4242),
              L"@echo off\r\n"
              L"start \"\" /wait \".\\Korvane.exe\" --trocar-executavel 4242\r\n"
              L"if exist \"Korvane.old\" ping -n 2 127.0.0.1 > nul\r\n"
              L"if exist \"Korvane.old\" del \"Korvane.old\"\r\n"
              L"del \"update_script.bat\"\r\n");
}

// Only the program's name reaches cmd, quoted and with "%" doubled; its folder never does.
TEST(ScriptDeAtualizacao, BatchNomeiaSoOArquivoCitadoEDobraPorcentos) {
    // Each row gives the quoted start argument and the quoted old name expected for one executable
    // path.
    const struct {
        std::wstring Exe;
        std::wstring Start;
        std::wstring Anterior;
    } casos[] = {
        {L"C:\\Program Files (x86)\\Tervalo & Cia!^\\Korvane Gestor.exe",
         L"\".\\Korvane Gestor.exe\"", L"\"Korvane Gestor.old\""},
        {L"C:\\100%PATH%\\K%o%.exe", L"\".\\K%%o%%.exe\"", L"\"K%%o%%.old\""},
        {L"D:\\v1.0\\Korvane", L"\".\\Korvane\"", L"\"Korvane.old\""},
        {L"D:/Apps/Açúcar.exe", L"\".\\Açúcar.exe\"", L"\"Açúcar.old\""},
    };
    for (const auto& caso : casos) {
        // Every case shares the default template and differs only in these two pieces. For
        // example, "C:\100%PATH%\K%o%.exe" yields ".\K%%o%%.exe", so cmd does not expand %o%.
        // Characters such as &, ! and ^ appear only inside quotes.
        const std::wstring esperado = L"@echo off\r\nstart \"\" /wait " + caso.Start +
                                      L" --trocar-executavel 7\r\nif exist " + caso.Anterior +
                                      L" ping -n 2 127.0.0.1 > nul\r\nif exist " + caso.Anterior +
                                      L" del " + caso.Anterior +
                                      L"\r\ndel \"update_script.bat\"\r\n";
        EXPECT_EQ(TextoDoScriptWindows(caso.Exe, 7), esperado);
    }
}

TEST(ScriptDeAtualizacao, ShellCitaCaracteresHostisLiteralmente) {
    // The shell script uses the full path in single quotes, with each embedded ' written as '\'',
    // so $HOME and the backticks stay literal. It runs the program, then removes the ".old" file
    // and the script itself.
    EXPECT_EQ(TextoDoScriptPosix("/opt/a b/it's \"q\" $HOME `id`/korvane-linux-x86_64", 4242),
              R"(#!/bin/sh
'/opt/a b/it'\''s "q" $HOME `id`/korvane-linux-x86_64' --trocar-executavel 4242
rm -f -- '/opt/a b/it'\''s "q" $HOME `id`/korvane-linux-x86_64.old'
rm -f -- '/opt/a b/it'\''s "q" $HOME `id`/update_script.sh'
)");
}

// Reads the whole file as bytes; a path that cannot be opened gives an empty string.
std::string LerTudo(const std::filesystem::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), {}};
}

// What someone planted at the script's name is replaced, never written through: a link's
// target keeps its bytes, and a folder that cannot be cleared stops the update.
TEST(ScriptDeAtualizacao, ScriptENovoMesmoComAlgoPlantadoNoNome) {
    namespace fs = std::filesystem;
    const struct {
        const char* Nome;
        // A plain function pointer, so the captureless lambdas below convert to it.
        void (*Plantar)(const fs::path& alvo, const fs::path& nome, std::error_code& erro);
    } casos[] = {
        {"symbolic link", [](const fs::path& alvo, const fs::path& nome,
                             std::error_code& erro) { fs::create_symlink(alvo, nome, erro); }},
        {"hard link", [](const fs::path& alvo, const fs::path& nome,
                         std::error_code& erro) { fs::create_hard_link(alvo, nome, erro); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TPastaTemporaria raiz;
        const fs::path exe = raiz.Caminho() / "Korvane.exe";
        const fs::path alvo = raiz.Caminho() / "alvo.txt";
        std::ofstream(alvo, std::ios::binary) << "segredo";
#ifdef _WIN32
        const fs::path nome = raiz.Caminho() / "update_script.bat";
#else
        const fs::path nome = raiz.Caminho() / "update_script.sh";
#endif
        std::error_code erro;
        caso.Plantar(alvo, nome, erro);
        // Where a link cannot be made, that case is reported and skipped, not failed.
        if (erro) {
            // Wine makes no symbolic links.
            std::cout << caso.Nome << " not made here: " << erro.message() << "\n";
            continue;
        }

        // The writer returns the script's path, which is the planted name.
        EXPECT_EQ(EscreverScriptDeAtualizacao(exe, 7), nome);
        EXPECT_EQ(LerTudo(alvo), "segredo");
        // A regular file with one link means the name was replaced by a new file. The link was not
        // written through, which the unchanged "segredo" also shows.
        EXPECT_EQ(fs::symlink_status(nome).type(), fs::file_type::regular);
        EXPECT_EQ(fs::hard_link_count(nome), 1U);
        EXPECT_NE(LerTudo(nome).find("--trocar-executavel 7"), std::string::npos);

        fs::remove(nome);
        // A non-empty folder at the name cannot be replaced, so the write must throw and leave the
        // folder as it was.
        fs::create_directories(nome / "dentro");
        EXPECT_THROW(EscreverScriptDeAtualizacao(exe, 7), std::runtime_error);
        EXPECT_TRUE(fs::exists(nome / "dentro"));
    }
}

}  // namespace
