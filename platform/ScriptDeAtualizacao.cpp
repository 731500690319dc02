/*
 * Builds the text of the script that swaps in a new build and writes it next to the executable.
 * EscreverScriptDeAtualizacao resolves the executable's full path and picks the Windows or POSIX
 * text builder. On Windows it converts that text to the console code page before writing. Gravar
 * removes whatever sits at the script's name and creates the file anew through
 * TArquivoProprio::Criar. Every failure along the way is thrown, so a caller never gets back a
 * path to a partial script.
 */
#include "platform/ScriptDeAtualizacao.h"

#include "net/TErroDoNucleo.h"
#include "platform/CaminhoCompleto.h"
#include "platform/CaminhoUtf8.h"
#include "platform/TArquivoProprio.h"
#include "platform/TrocaDoExecutavel.h"

#include <cstring>

#include <system_error>

namespace {

// A dot at the start of the name marks a hidden file, not an extension, as in
// std::filesystem::path::extension().
template <class TChar>
std::basic_string<TChar> ComExtensao(std::basic_string_view<TChar> caminho,
                                     std::basic_string_view<TChar> separadores,
                                     std::string_view extensao) {
    // The dot only counts as an extension when it lies after the start of the name. "dir/app.exe":
    // separator 3, name from 4, dot at 7, giving "dir/app.old". ".bashrc": dot at 0, not after 0,
    // giving ".bashrc.old". "dir.v2/app": dot at 3 comes before 7, giving "dir.v2/app.old".
    const auto separador = caminho.find_last_of(separadores);
    const std::size_t inicioDoNome = separador == caminho.npos ? 0 : separador + 1;
    const auto ponto = caminho.rfind(TChar('.'));
    std::basic_string<TChar> resultado(caminho);
    if (ponto != caminho.npos && ponto > inicioDoNome) {
        resultado.resize(ponto);
    }
    // Each char is widened unchanged, which suits the ASCII extensions passed here.
    for (const char c : extensao) {
        resultado += TChar(c);
    }
    return resultado;
}

// ":" is included so a drive-relative "C:app.exe" still splits off "app.exe".
constexpr std::wstring_view kSeparadoresWindows = L"\\/:";

std::wstring EntreAspasNoCmd(std::wstring_view caminho) {
    std::wstring resultado = L"\"";
    for (const wchar_t c : caminho) {
        resultado += c;
        // cmd expands %name% even inside double quotes, and a doubled "%%" in a batch file reads
        // as one literal "%": "50%off" becomes "\"50%%off\"".
        if (c == L'%') {
            resultado += L'%';
        }
    }
    return resultado + L"\"";
}

std::string EntreAspasNoSh(std::string_view caminho) {
    std::string resultado = "'";
    for (const char c : caminho) {
        // Nothing is special inside single quotes, but a quote cannot appear there, so each one
        // closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        if (c == '\'') {
            resultado += "'\\''";
        } else {
            resultado += c;
        }
    }
    return resultado + "'";
}

// Turns a failure to create the file (std::system_error from Criar) and a failed write or flush
// alike into false; the stream state after flush gives the result.
bool GravarNovo(const std::filesystem::path& caminho, const std::string& bytes) {
    try {
        const auto arquivo = TArquivoProprio::Criar(caminho);
        return static_cast<bool>(
            arquivo->Saida()
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()))
                .flush());
    } catch (const std::system_error&) {
        return false;
    }
}

// Made anew, never opened through what sits at the name: a link planted there would send the
// script into another file.
void Gravar(const std::filesystem::path& caminho, const std::string& bytes) {
    std::error_code erro;
    // A removal error is ignored: if anything is still there, Criar's create-only open fails and
    // Gravar throws.
    std::filesystem::remove(caminho, erro);
    if (!GravarNovo(caminho, bytes)) {
        throw TErroDoNucleo(TCodigoDaFalha::ScriptNaoGravado, {Utf8DeCaminho(caminho)});
    }
}

}  // namespace

std::filesystem::path CaminhoTemporarioDoExecutavel(const std::filesystem::path& exe) {
    // "app.exe" becomes "app.new"; "app" becomes "app.new".
    return std::filesystem::path(exe).replace_extension(".new");
}

// Only names, no folder: the script runs in the program's folder, and a folder's "&", "^" or
// "!" is then never read by cmd, which Wine's cmd reads wrongly even between quotes.
std::wstring TextoDoScriptWindows(std::wstring_view exe, long idDoPrograma) {
    // "C:\\Prog\\app.exe" gives nome "app.exe" and anterior "\"app.old\"". "/" and ":" split too.
    const auto separador = exe.find_last_of(kSeparadoresWindows);
    const std::wstring_view nome = separador == exe.npos ? exe : exe.substr(separador + 1);
    const std::wstring anterior = EntreAspasNoCmd(ComExtensao(nome, kSeparadoresWindows, ".old"));
    // In start, the first quoted argument is the window title, hence the empty "". /wait holds the
    // script until the build ends. ".\\" names the file in the current folder, which
    // IniciarScriptDeAtualizacao sets to the script's folder. ping -n 2 pauses about a second.
    const std::wstring linhas[] = {
        L"@echo off",
        L"start \"\" /wait " + EntreAspasNoCmd(L".\\" + std::wstring(nome)) + L" " +
            std::wstring(kArgumentoDaTroca, kArgumentoDaTroca + std::strlen(kArgumentoDaTroca)) +
            L" " + std::to_wstring(idDoPrograma),
        // The old build has just ended; its image may stay locked for a moment.
        L"if exist " + anterior + L" ping -n 2 127.0.0.1 > nul",
        L"if exist " + anterior + L" del " + anterior,
        L"del \"update_script.bat\"",
    };
    // CR LF follows every line, the last included.
    std::wstring texto;
    for (const auto& linha : linhas) {
        texto += linha + L"\r\n";
    }
    return texto;
}

std::string TextoDoScriptPosix(std::string_view exe, long idDoPrograma) {
    // "/opt/app/gm" gives pasta "/opt/app/". With no slash, pasta is empty and the script is named
    // relative to the current folder.
    const auto separador = exe.rfind('/');
    const std::string_view pasta = separador == exe.npos ? "" : exe.substr(0, separador + 1);
    // sh runs exe in the foreground, so the removals start only after it ends. rm -f does not fail
    // when the file is missing, and "--" ends option parsing.
    const std::string linhas[] = {
        "#!/bin/sh",
        EntreAspasNoSh(exe) + " " + kArgumentoDaTroca + " " + std::to_string(idDoPrograma),
        "rm -f -- " + EntreAspasNoSh(ComExtensao(exe, std::string_view("/"), ".old")),
        "rm -f -- " + EntreAspasNoSh(std::string(pasta) + "update_script.sh"),
    };
    std::string texto;
    for (const auto& linha : linhas) {
        texto += linha + "\n";
    }
    return texto;
}

std::filesystem::path EscreverScriptDeAtualizacao(const std::filesystem::path& exe,
                                                  long idDoPrograma) {
    std::error_code erro;
    // Without the full path, a bare "app" would have an empty parent_path.
    const std::filesystem::path absoluto = CaminhoCompleto(exe, erro);
    if (erro) {
        throw std::filesystem::filesystem_error("absolute", exe, erro);
    }
#ifdef _WIN32
    const std::filesystem::path script = absoluto.parent_path() / L"update_script.bat";
    // The text is converted to the console code page, as cmd reads the batch file in it; a
    // character with no exact form there throws here, before anything is written.
    Gravar(script, TextoNaPaginaDeCodigo(TextoDoScriptWindows(absoluto.native(), idDoPrograma),
                                         PaginaDeCodigoDoConsole()));
#else
    const std::filesystem::path script = absoluto.parent_path() / "update_script.sh";
    Gravar(script, TextoDoScriptPosix(absoluto.native(), idDoPrograma));
#endif
    // This path is what IniciarScriptDeAtualizacao takes.
    return script;
}
