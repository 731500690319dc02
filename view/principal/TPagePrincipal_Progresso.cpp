/*
 * Drives the window's progress bar, a fill shape inside a track shape, plus a percentage caption.
 * AtualizarProgressoInstantaneo sets the fill at once and colours it by fraction, while
 * DefinirProgressoSuave only stores a target width that each TimerTimer tick approaches by two
 * pixels, stopping the timer once reached. OnDownloadProgress forwards a download report only when
 * its rounded percent rises above FLastProgress. ResetarProgresso stops the timer and sets
 * FLastProgress, the fill, the caption and the status back to their start.
 */
#include "view/principal/TPagePrincipal.h"

#include "view/componentes/Cores.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Keeps a count above its total from filling the bar past 100%.
double Limitar(double fracao) {
    return std::clamp(fracao, 0.0, 1.0);
}

// Nearest whole number, halves to even: the default rounding mode does exactly that.
int Arredondar(double valor) {
    return static_cast<int>(std::nearbyint(valor));
}

}  // namespace

int TPagePrincipal::LarguraDaTrilha() const {
    return shapeProgressBar->width();
}

void TPagePrincipal::DefinirLarguraDoPreenchimento(int largura) {
    shapeProgress->resize(largura, shapeProgress->height());
}

void TPagePrincipal::ResetarProgresso() {
    Timer->stop();
    FAlvoLargura = 0;
    // Minus one lets the first report through the check in OnDownloadProgress, even at 0%.
    FLastProgress = -1;
    shapeProgress->setGeometry(0, 0, 0, shapeProgressBar->height());
    shapeProgress->DefinirCores(Cores::AzulMarca, std::nullopt);
    pnlTitlePorcentagem->DefinirCaption(QStringLiteral("0%"));
    DefinirStatus(QStringLiteral("Aguardando ação"));
}

void TPagePrincipal::AtualizarProgressoInstantaneo(std::int64_t atual, std::int64_t total) {
    // With no known total the bar is emptied and reads 0%, and the fill keeps its colour.
    if (total <= 0) {
        DefinirLarguraDoPreenchimento(0);
        AtualizarPorcentagem(0);
        return;
    }
    const double fracao = Limitar(static_cast<double>(atual) / static_cast<double>(total));
    // Example: a 300 px track with 150 of 200 read gives a fraction of 0.75 and a fill of 225 px.
    shapeProgress->setGeometry(0, 0, Arredondar(LarguraDaTrilha() * fracao),
                               shapeProgressBar->height());
    // Turns green from 90% on.
    shapeProgress->DefinirCores(fracao < 0.9 ? Cores::AzulMarca : Cores::VerdeFinal, std::nullopt);
    AtualizarPorcentagem(fracao);
}

void TPagePrincipal::DefinirProgressoSuave(std::int64_t atual, std::int64_t total) {
    if (total <= 0) {
        return;
    }
    const double fracao = Limitar(static_cast<double>(atual) / static_cast<double>(total));
    // Only the target is stored here; TimerTimer moves the fill to it.
    FAlvoLargura = Arredondar(LarguraDaTrilha() * fracao);
    Timer->start();
}

void TPagePrincipal::TimerTimer() {
    int largura = shapeProgress->width();
    if (largura == FAlvoLargura) {
        Timer->stop();
        return;
    }
    // Steps of at most 2 px, clamped so the fill never overshoots: from 221 towards 225 it goes
    // 222 is skipped, 223, then 225, and the next tick stops the timer.
    largura = largura < FAlvoLargura ? std::min(largura + 2, FAlvoLargura)
                                     : std::max(largura - 2, FAlvoLargura);
    DefinirLarguraDoPreenchimento(largura);
    // The caption follows the painted width, not the target; the max keeps a zero-width track from
    // dividing by zero.
    AtualizarPorcentagem(Limitar(static_cast<double>(largura) / std::max(LarguraDaTrilha(), 1)));
}

void TPagePrincipal::AtualizarPorcentagem(double fracao) {
    // Example: a fraction of 0.456 gives 45.6, rounded to 46, shown as "46%".
    pnlTitlePorcentagem->DefinirCaption(QString::number(Arredondar(Limitar(fracao) * 100.0)) +
                                        QLatin1Char('%'));
}

void TPagePrincipal::OnDownloadProgress(std::int64_t contentLength, std::int64_t readCount) {
    if (contentLength <= 0) {
        return;
    }
    // In double: a server sending more than it announced must not overflow the percent.
    const double porcento =
        std::nearbyint(static_cast<double>(readCount) / static_cast<double>(contentLength) * 100.0);
    // Reports that do not raise the whole percent are dropped: 40.2% after 40.4% both round to 40,
    // so the second changes nothing.
    if (porcento > FLastProgress) {
        // Capped before the cast so a huge overrun still fits in an int.
        FLastProgress = static_cast<int>(std::min(porcento, 1e9));
        AtualizarProgressoInstantaneo(readCount, contentLength);
    }
}
