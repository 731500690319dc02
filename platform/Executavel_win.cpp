#include "platform/Executavel.h"

#include "net/TErroDoNucleo.h"

#include <windows.h>

#include <string>

std::filesystem::path CaminhoDoExecutavel() {
    // Long paths do not fit MAX_PATH and the call truncates them, so grow until one fits
    // (paths end at 32767 characters).
    for (DWORD capacidade = MAX_PATH; capacidade < 65536; capacidade *= 2) {
        std::wstring caminho(capacidade, L'\0');
        const DWORD tamanho = GetModuleFileNameW(nullptr, caminho.data(), capacidade);
        if (tamanho == 0) {
            break;
        }
        if (tamanho < capacidade) {
            caminho.resize(tamanho);
            return caminho;
        }
    }
    throw TErroDoNucleo(TCodigoDaFalha::CaminhoDoProgramaDesconhecido);
}
