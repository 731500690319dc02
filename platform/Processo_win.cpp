/*
 * Controls processes on Windows through process handles. A program is started detached from the
 * console, with a quoted command line and its own folder as working directory. Its handle is kept
 * for waiting or terminating, and the thread handle is closed at once. TEstado closes the process
 * handle on destruction, leaving the program running.
 */
#include "platform/Processo.h"

#include "net/TErroDoNucleo.h"
#include "platform/CaminhoUtf8.h"

#include <windows.h>

namespace {

// One argument as CommandLineToArgvW and the C runtime read it back: quoted, with the
// backslashes before a quote doubled and the quote escaped.
std::wstring ArgumentoNaLinha(const std::wstring& argumento) {
    std::wstring linha = L"\"";
    std::size_t barras = 0;
    for (const wchar_t c : argumento) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        // Backslashes are held until the next character. Before a quote they are doubled and one
        // more escapes the quote; elsewhere they stay as they are. For example, a\"b becomes
        // "a\\\"b".
        linha.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
        barras = 0;
        linha += c;
    }
    linha.append(barras * 2, L'\\');
    return linha + L"\"";
}

}  // namespace

long IdDoProcessoAtual() {
    return static_cast<long>(GetCurrentProcessId());
}

bool EsperarFimDoProcesso(long id, std::chrono::milliseconds prazo) {
    HANDLE processo = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    // A process that cannot be opened is taken as ended, whatever the reason.
    if (processo == nullptr) {
        return true;  // gone already
    }
    const DWORD resultado = WaitForSingleObject(processo, static_cast<DWORD>(prazo.count()));
    CloseHandle(processo);
    return resultado == WAIT_OBJECT_0;
}

struct TProcessoIniciado::TEstado {
    HANDLE Processo = nullptr;
    ~TEstado() {
        if (Processo != nullptr) {
            CloseHandle(Processo);
        }
    }
};

TProcessoIniciado::TProcessoIniciado(const std::filesystem::path& programa,
                                     const std::vector<std::string>& argumentos)
    : FEstado(std::make_unique<TEstado>()) {
    std::wstring linha = ArgumentoNaLinha(programa.wstring());
    for (const std::string& argumento : argumentos) {
        linha += L" " + ArgumentoNaLinha(CaminhoDeUtf8(argumento).wstring());
    }
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION info{};
    // FALSE keeps this process's inheritable handles out of the child.
    if (!CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                        nullptr, programa.parent_path().c_str(), &inicio, &info)) {
        throw TErroDoNucleo(TCodigoDaFalha::ProgramaNaoIniciado, {Utf8DeCaminho(programa)});
    }
    CloseHandle(info.hThread);
    FEstado->Processo = info.hProcess;
}

TProcessoIniciado::~TProcessoIniciado() = default;

long TProcessoIniciado::Id() const {
    return static_cast<long>(GetProcessId(FEstado->Processo));
}

bool TProcessoIniciado::Terminou(std::chrono::milliseconds espera) {
    return WaitForSingleObject(FEstado->Processo, static_cast<DWORD>(espera.count())) ==
           WAIT_OBJECT_0;
}

void TProcessoIniciado::Encerrar() {
    if (!Terminou(std::chrono::milliseconds(0))) {
        TerminateProcess(FEstado->Processo, 1);
        // TerminateProcess only starts the ending, so the wait makes Encerrar return after the
        // process is gone.
        WaitForSingleObject(FEstado->Processo, INFINITE);
    }
}
