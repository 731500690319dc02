/*
 * Draws a transfer's progress on stderr. Each file event prints a line, and on a terminal
 * Progresso rewrites one bar line with \r, built by LinhaDaBarra. FBarraAberta records that the
 * cursor sits on an unfinished bar line, so every other message first calls TerminarLinha to move
 * to a new line.
 */
#include "tools/korvane-cli/TSaidaDoProgresso.h"

#include "textos/TextosComuns.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Returns -1 when the size is unknown. The received count is clamped to the total, so (200, 150)
// gives 75 and an overshoot gives 100.
int PorcentoInteiro(std::int64_t total, std::int64_t recebido) {
    return total <= 0 ? -1
                      : static_cast<int>(std::min<std::int64_t>(recebido, total) * 100 / total);
}

// Seconds are rounded up to whole seconds, so 125.2 shows as 2:06.
std::string TempoRestante(double segundos) {
    const long long inteiros = std::llround(std::ceil(segundos));
    char texto[32];
    std::snprintf(texto, sizeof texto, "%lld:%02lld", inteiros / 60, inteiros % 60);
    return texto;
}

}  // namespace

std::string LinhaDaBarra(std::int64_t total, std::int64_t recebido, double segundos) {
    constexpr int kLargura = 30;
    // Under a tenth of a second the speed is noise.
    const double velocidade = segundos >= 0.1 ? static_cast<double>(recebido) / segundos : 0;
    const std::string porSegundo =
        velocidade > 0 ? "  " + TextoDoTamanho(std::llround(velocidade)) + "/s" : "";
    if (total <= 0) {
        return TextoDoTamanho(recebido) + porSegundo;
    }
    const int porcento = PorcentoInteiro(total, recebido);
    // At 50 %, 15 of the 30 cells are filled; the rest are spaces, so the bar keeps its width.
    const int cheios = porcento * kLargura / 100;
    std::string linha = "[" + std::string(cheios, '#') + std::string(kLargura - cheios, ' ') + "] ";
    char numero[8];
    std::snprintf(numero, sizeof numero, "%3d %%", porcento);
    linha += numero + ("  " + TextoDoRecebidoDoTotal(recebido, total)) + porSegundo;
    // The time left is the missing bytes divided by the mean speed since the file began. It is
    // left out once the file is complete or while no speed is known.
    if (velocidade > 0 && recebido < total) {
        linha += "  " + TextoDoTempoQueFalta(
                            TempoRestante(static_cast<double>(total - recebido) / velocidade));
    }
    return linha;
}

void TSaidaDoProgresso::ArquivoIniciado(const std::string& nome, std::size_t numero,
                                        std::size_t total) {
    TerminarLinha();
    // -1 matches no real percent, so the new file's first Progresso always draws. FInicio restarts
    // the clock that the speed is measured from.
    FUltimoPorcento = -1;
    FInicio = TRelogio::now();
    AvisarLinha(TextoDoArquivoIniciado(nome, numero, total));
}

void TSaidaDoProgresso::Progresso(std::int64_t contentLength, std::int64_t readCount) {
    // Without a size every block is news: the byte count grows.
    const int porcento = PorcentoInteiro(contentLength, readCount);
    if (!FTerminal || (contentLength > 0 && porcento == FUltimoPorcento)) {
        return;
    }
    FUltimoPorcento = porcento;
    const std::chrono::duration<double> segundos = TRelogio::now() - FInicio;
    // Padded so a shorter line wipes out the end of a longer one.
    AvisarTexto("\r" + Coluna(LinhaDaBarra(contentLength, readCount, segundos.count()), 90));
    FBarraAberta = true;
}

void TSaidaDoProgresso::Retomando(int tentativa, int maximo, std::int64_t recebidos) {
    TerminarLinha();
    AvisarLinha(TextoDaRetomada(tentativa, maximo, recebidos));
}

void TSaidaDoProgresso::AguardandoNaLoja(const std::string& arquivo,
                                         const std::string& computador) {
    TerminarLinha();
    AvisarLinha(TextoDaEsperaNaLoja(arquivo, computador));
}

void TSaidaDoProgresso::TerminarLinha() {
    if (FBarraAberta) {
        AvisarTexto("\n");
        FBarraAberta = false;
    }
}
