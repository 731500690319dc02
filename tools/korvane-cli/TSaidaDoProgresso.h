#pragma once

#include "install/TFiltroDeProgresso.h"

#include <cstddef>
#include <cstdint>
#include <string>

// How a transfer command shows its files on stderr: on a terminal the window's status line
// and a bar redrawn at each new percent; otherwise one line per file, for logs.
class TSaidaDoProgresso {
public:
    explicit TSaidaDoProgresso(bool terminal) : FTerminal(terminal) {}
    ~TSaidaDoProgresso() { TerminarLinha(); }
    TSaidaDoProgresso(const TSaidaDoProgresso&) = delete;
    TSaidaDoProgresso& operator=(const TSaidaDoProgresso&) = delete;

    void ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total);
    void Progresso(std::int64_t contentLength, std::int64_t readCount);
    void Retomando(int tentativa, int maximo, std::int64_t recebidos);
    // Before any other text, so it does not land on the bar's line.
    void TerminarLinha();

private:
    bool FTerminal;
    bool FBarraAberta = false;
    TFiltroDeProgresso FFiltro;
};

// The bar alone, redrawn in place: "[####    ]  50%", or the bytes so far when the size is
// unknown.
void DesenharBarra(std::int64_t contentLength, std::int64_t readCount);
