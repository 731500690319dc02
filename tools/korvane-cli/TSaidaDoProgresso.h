#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// How a transfer command shows its files on stderr: on a terminal the window's status line
// and a bar redrawn at each new whole percent, with the bytes, the speed and the time left;
// otherwise one line per file, for logs.
class TSaidaDoProgresso {
public:
    explicit TSaidaDoProgresso(bool terminal) : FTerminal(terminal) {}
    ~TSaidaDoProgresso() { TerminarLinha(); }
    TSaidaDoProgresso(const TSaidaDoProgresso&) = delete;
    TSaidaDoProgresso& operator=(const TSaidaDoProgresso&) = delete;

    void ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total);
    void Progresso(std::int64_t contentLength, std::int64_t readCount);
    void Retomando(int tentativa, int maximo, std::int64_t recebidos);
    void AguardandoNaLoja(const std::string& arquivo, const std::string& computador);
    // Before any other text, so it does not land on the bar's line.
    void TerminarLinha();

private:
    using TRelogio = std::chrono::steady_clock;

    bool FTerminal;
    bool FBarraAberta = false;
    int FUltimoPorcento = -1;
    TRelogio::time_point FInicio = TRelogio::now();
};

// The bar's line: "[####    ]  50 %  2,5 MB de 5,0 MB  1,2 MB/s  faltam 0:02", or the bytes
// and speed alone when the size is unknown. The percent is whole and rounded down, so 100 %
// means every byte has come.
std::string LinhaDaBarra(std::int64_t contentLength, std::int64_t readCount, double segundos);
