#include "tools/korvane-cli/TSaidaDoProgresso.h"

#include "install/TRetentativas.h"
#include "net/TextosDoNucleo.h"
#include "tools/korvane-cli/TextoParaTerminal.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

void DesenharBarra(std::int64_t total, std::int64_t recebido) {
    constexpr int Largura = 40;
    if (total <= 0) {
        std::fprintf(stderr, "\r%lld bytes", static_cast<long long>(recebido));
        return;
    }
    const double fracao = std::min(1.0, static_cast<double>(recebido) / static_cast<double>(total));
    const int cheios = static_cast<int>(fracao * Largura);
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(cheios, '#').c_str(),
                 std::string(Largura - cheios, ' ').c_str(), static_cast<int>(fracao * 100));
}

void TSaidaDoProgresso::ArquivoIniciado(const std::string& nome, std::size_t numero,
                                        std::size_t total) {
    TerminarLinha();
    FFiltro.Reiniciar();
    EscreverLinha(std::cerr, TextoDoArquivoIniciado(nome, numero, total));
}

void TSaidaDoProgresso::Progresso(std::int64_t contentLength, std::int64_t readCount) {
    // Without a size every block is news: the byte count grows.
    if (!FTerminal || (contentLength > 0 && !FFiltro.Passa(contentLength, readCount))) {
        return;
    }
    DesenharBarra(contentLength, readCount);
    FBarraAberta = true;
}

void TSaidaDoProgresso::Retomando(int tentativa, int maximo, std::int64_t recebidos) {
    TerminarLinha();
    EscreverLinha(std::cerr, TextoDaRetomada(tentativa, maximo, recebidos));
}

void TSaidaDoProgresso::TerminarLinha() {
    if (FBarraAberta) {
        std::fputc('\n', stderr);
        FBarraAberta = false;
    }
}
