#include "platform/ScriptDeAtualizacao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCasoDeTempExe {
    std::filesystem::path Exe;
    std::filesystem::path TempExe;
};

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
    EXPECT_EQ(TextoDoScriptWindows(L"C:\\Apps\\Korvane\\Korvane.exe"),
              L"@echo off\r\n"
              L"timeout /t 2 /nobreak > nul\r\n"
              L"del \"C:\\Apps\\Korvane\\Korvane.exe\"\r\n"
              L"ren \"C:\\Apps\\Korvane\\Korvane.new\" \"Korvane.exe\"\r\n"
              L"start \"\" \"C:\\Apps\\Korvane\\Korvane.exe\"\r\n"
              L"del \"%~f0\"\r\n");
}

struct TCasoDeBatch {
    std::wstring Exe;
    std::wstring Del;
    std::wstring Ren;
    std::wstring Start;
};

TEST(ScriptDeAtualizacao, BatchCitaCadaCaminhoEDobraPorcentos) {
    const std::vector<TCasoDeBatch> casos = {
        {L"C:\\Program Files (x86)\\Korvane Gestor\\Korvane.exe",
         L"del \"C:\\Program Files (x86)\\Korvane Gestor\\Korvane.exe\"",
         L"ren \"C:\\Program Files (x86)\\Korvane Gestor\\Korvane.new\" \"Korvane.exe\"",
         L"start \"\" \"C:\\Program Files (x86)\\Korvane Gestor\\Korvane.exe\""},
        {L"C:\\100%PATH%\\K%o%.exe", L"del \"C:\\100%%PATH%%\\K%%o%%.exe\"",
         L"ren \"C:\\100%%PATH%%\\K%%o%%.new\" \"K%%o%%.exe\"",
         L"start \"\" \"C:\\100%%PATH%%\\K%%o%%.exe\""},
        {L"D:\\Tervalo & Cia\\v1.0\\Korvane", L"del \"D:\\Tervalo & Cia\\v1.0\\Korvane\"",
         L"ren \"D:\\Tervalo & Cia\\v1.0\\Korvane.new\" \"Korvane\"",
         L"start \"\" \"D:\\Tervalo & Cia\\v1.0\\Korvane\""},
        {L"D:/Apps/Korvane.exe", L"del \"D:/Apps/Korvane.exe\"",
         L"ren \"D:/Apps/Korvane.new\" \"Korvane.exe\"", L"start \"\" \"D:/Apps/Korvane.exe\""},
    };
    for (const auto& caso : casos) {
        const std::wstring esperado = L"@echo off\r\ntimeout /t 2 /nobreak > nul\r\n" + caso.Del +
                                      L"\r\n" + caso.Ren + L"\r\n" + caso.Start +
                                      L"\r\ndel \"%~f0\"\r\n";
        EXPECT_EQ(TextoDoScriptWindows(caso.Exe), esperado);
    }
}

TEST(ScriptDeAtualizacao, ShellCitaCaracteresHostisLiteralmente) {
    EXPECT_EQ(TextoDoScriptPosix("/opt/a b/it's \"q\" $HOME `id`/korvane-linux-x86_64"),
              R"(#!/bin/sh
sleep 2
rm -f -- '/opt/a b/it'\''s "q" $HOME `id`/korvane-linux-x86_64'
mv -f -- '/opt/a b/it'\''s "q" $HOME `id`/korvane-linux-x86_64.new' '/opt/a b/it'\''s "q" $HOME `id`/korvane-linux-x86_64'
chmod +x -- '/opt/a b/it'\''s "q" $HOME `id`/korvane-linux-x86_64'
nohup '/opt/a b/it'\''s "q" $HOME `id`/korvane-linux-x86_64' </dev/null >/dev/null 2>&1 &
rm -f -- '/opt/a b/it'\''s "q" $HOME `id`/update_script.sh'
)");
}

}  // namespace
