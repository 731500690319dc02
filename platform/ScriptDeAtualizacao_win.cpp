/*
 * Windows side of the swap script: exact conversion of its text to a code page, the console code
 * page cmd uses, and a hidden, unmonitored launch in the script's own folder.
 */
#include "platform/ScriptDeAtualizacao.h"

#include "net/TErroDoNucleo.h"

#include <windows.h>

#include <shellapi.h>

std::string TextoNaPaginaDeCodigo(std::wstring_view texto, unsigned paginaDeCodigo) {
    // UTF-8 does not accept WC_NO_BEST_FIT_CHARS or a default-used flag, so it uses
    // WC_ERR_INVALID_CHARS instead, which fails on unpaired surrogates.
    const bool utf8 = paginaDeCodigo == CP_UTF8;
    std::string resultado;
    if (texto.empty()) {
        return resultado;
    }
    // Best-fit mapping would write "C:\Programas\Configuracao" for "Configuração": a
    // different folder. Ask for exact conversion and refuse when it is not possible.
    const DWORD modo = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usouSubstituto = FALSE;
    BOOL* substituto = utf8 ? nullptr : &usouSubstituto;
    const int tamanhoDoTexto = static_cast<int>(texto.size());
    // The first call only measures; the explicit length means no terminator is counted or written.
    const int tamanho = WideCharToMultiByte(paginaDeCodigo, modo, texto.data(), tamanhoDoTexto,
                                            nullptr, 0, nullptr, substituto);
    if (tamanho <= 0 || usouSubstituto) {
        throw TErroDoNucleo(TCodigoDaFalha::CaminhoForaDaPaginaDeCodigo);
    }
    const std::size_t inicio = resultado.size();
    resultado.resize(inicio + static_cast<std::size_t>(tamanho));
    WideCharToMultiByte(paginaDeCodigo, modo, texto.data(), tamanhoDoTexto,
                        resultado.data() + inicio, tamanho, nullptr, nullptr);
    return resultado;
}

unsigned PaginaDeCodigoDoConsole() {
    return GetOEMCP();
}

void IniciarScriptDeAtualizacao(const std::filesystem::path& script) {
    // The result is not checked.
    ShellExecuteW(nullptr, L"open", script.c_str(), nullptr, script.parent_path().c_str(), SW_HIDE);
}
