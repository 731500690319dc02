/*
 * Drives a progress bar made of two rounded shapes: a docked track, and a fill whose width alone
 * shows the progress, with a status caption on the left and a percent caption on the right above
 * them. AtualizarProgressoInstantaneo sets the fill at once from a count and a total.
 * DefinirProgressoSuave only records a target width and starts the timer, whose ticks move the
 * fill two pixels at a time and recompute the percent from the width reached. ResetarProgresso,
 * IniciarArquivo, Completar and MostrarFalha put the bar into its starting, emptied, full and
 * failed states, and Parar and MostrarFalha stop the ticks.
 */
#include "view/principal/TIndicadorDeProgresso.h"

#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TShape.h"
#include "view/principal/TextosDaJanela.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Keeps a fraction within 0..1, so a count above its total, or a negative count, never sizes the
// fill past the track or below zero.
double Limitar(double fracao) {
    return std::clamp(fracao, 0.0, 1.0);
}

// Nearest whole number, halves to even: the default rounding mode does exactly that.
int Arredondar(double valor) {
    // For example, a fill of 37.5 px becomes 38 and one of 36.5 px becomes 36.
    return static_cast<int>(std::nearbyint(valor));
}

}  // namespace

// The header line is 16 px tall, with the status taking 400 px from the left and the percent 185
// px from the right; the track fills the rest below.
TIndicadorDeProgresso::TIndicadorDeProgresso(QWidget* parent)
    : TPainel(QStringLiteral("pnlProgressBar"), parent) {
    auto* pnlHeaderProgress = new TPainel(QStringLiteral("pnlHeaderProgress"), this);
    pnlHeaderProgress->setFont(FonteTahoma(15));
    DefinirCorDoTexto(pnlHeaderProgress, Cores::AzulMarcaClaro);
    Doca().Adicionar(pnlHeaderProgress, TDoca::Topo, 16);
    pnlTitleProgress = new TPainel(QStringLiteral("pnlTitleProgress"), pnlHeaderProgress);
    pnlTitleProgress->DefinirCaption(kAguardandoAcao);
    pnlTitleProgress->DefinirAlinhamentoDoCaption(Qt::AlignLeft);
    pnlHeaderProgress->Doca().Adicionar(pnlTitleProgress, TDoca::Esquerda, 400);
    pnlTitlePorcentagem = new TPainel(QStringLiteral("pnlTitlePorcentagem"), pnlHeaderProgress);
    pnlTitlePorcentagem->DefinirCaption(kZeroPorCento);
    pnlTitlePorcentagem->DefinirAlinhamentoDoCaption(Qt::AlignRight);
    pnlHeaderProgress->Doca().Adicionar(pnlTitlePorcentagem, TDoca::Direita, 185);

    auto* pnlProgressAction = new TPainel(QStringLiteral("pnlProgressAction"), this);
    Doca().Adicionar(pnlProgressAction, TDoca::Cliente);
    shapeProgressBar = new TShape(QStringLiteral("shapeProgressBar"),
                                  TShape::TForma::RetanguloArredondado, pnlProgressAction);
    shapeProgressBar->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlProgressAction->Doca().Adicionar(shapeProgressBar, TDoca::Cliente);
    // The fill is sized by the progress routines alone, so it stays out of the docking.
    shapeProgress = new TShape(QStringLiteral("shapeProgress"),
                               TShape::TForma::RetanguloArredondado, pnlProgressAction);
    shapeProgress->DefinirCores(Cores::AzulMarcaClaro, std::nullopt);
    // The fill starts empty and 19 px tall at the track's left edge; ResetarProgresso later
    // matches its height to the track.
    shapeProgress->setGeometry(0, 0, 0, 19);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Each 10 ms tick moves the fill by at most 2 px, so a glide across a 400 px track takes about
    // two seconds.
    Timer->setInterval(10);
    connect(Timer, &QTimer::timeout, this, &TIndicadorDeProgresso::TimerTimer);
}

int TIndicadorDeProgresso::LarguraDaTrilha() const {
    return shapeProgressBar->width();
}

void TIndicadorDeProgresso::DefinirLarguraDoPreenchimento(int largura) {
    shapeProgress->resize(largura, shapeProgress->height());
}

void TIndicadorDeProgresso::DefinirStatus(const QString& texto) {
    pnlTitleProgress->DefinirCaption(texto);
}

void TIndicadorDeProgresso::ResetarProgresso() {
    Timer->stop();
    // Clearing the target together with the stopped timer keeps a later tick from gliding back
    // toward an old width.
    FAlvoLargura = 0;
    FLastProgress.Reiniciar();
    shapeProgress->setGeometry(0, 0, 0, shapeProgressBar->height());
    // This is the plain blue again, so a failure's red or the green of a nearly finished bar does
    // not carry into the next run.
    shapeProgress->DefinirCores(Cores::AzulMarca, std::nullopt);
    pnlTitlePorcentagem->DefinirCaption(kZeroPorCento);
    DefinirStatus(kAguardandoAcao);
}

void TIndicadorDeProgresso::AtualizarProgressoInstantaneo(std::int64_t atual, std::int64_t total) {
    // When there is no known total, the bar reads empty and 0% instead of dividing by zero.
    if (total <= 0) {
        DefinirLarguraDoPreenchimento(0);
        AtualizarPorcentagem(0);
        return;
    }
    // For example, 450 of 1000 on a 400 px track gives 0.45, which is a 180 px fill and 45%.
    const double fracao = Limitar(static_cast<double>(atual) / static_cast<double>(total));
    shapeProgress->setGeometry(0, 0, Arredondar(LarguraDaTrilha() * fracao),
                               shapeProgressBar->height());
    // From 90% on, the fill is green.
    shapeProgress->DefinirCores(fracao < 0.9 ? Cores::AzulMarca : Cores::VerdeFinal, std::nullopt);
    AtualizarPorcentagem(fracao);
}

void TIndicadorDeProgresso::DefinirProgressoSuave(std::int64_t atual, std::int64_t total) {
    // Unlike the instant update, a zero total leaves the bar and any running glide as they are.
    if (total <= 0) {
        return;
    }
    const double fracao = Limitar(static_cast<double>(atual) / static_cast<double>(total));
    FAlvoLargura = Arredondar(LarguraDaTrilha() * fracao);
    // If the timer is already running, it keeps running, so a new target set during a glide only
    // redirects the remaining ticks.
    Timer->start();
}

void TIndicadorDeProgresso::TimerTimer() {
    int largura = shapeProgress->width();
    if (largura == FAlvoLargura) {
        Timer->stop();
        return;
    }
    // The step is clamped so it never overshoots: going from 179 toward 180, it moves 1 px, and
    // the next tick finds them equal and stops the timer.
    largura = largura < FAlvoLargura ? std::min(largura + 2, FAlvoLargura)
                                     : std::max(largura - 2, FAlvoLargura);
    DefinirLarguraDoPreenchimento(largura);
    // The percent follows the width actually reached, not the count, and the max with 1 avoids a
    // division by zero while the track has no width yet.
    AtualizarPorcentagem(Limitar(static_cast<double>(largura) / std::max(LarguraDaTrilha(), 1)));
}

void TIndicadorDeProgresso::AtualizarPorcentagem(double fracao) {
    // For example, 0.125 gives 12.5, which rounds to 12%.
    pnlTitlePorcentagem->DefinirCaption(QString::number(Arredondar(Limitar(fracao) * 100.0)) +
                                        QLatin1Char('%'));
}

void TIndicadorDeProgresso::OnDownloadProgress(std::int64_t contentLength, std::int64_t readCount) {
    // The arguments arrive as total then count, and they are passed on as count then total.
    if (FLastProgress.Passa(contentLength, readCount)) {
        AtualizarProgressoInstantaneo(readCount, contentLength);
    }
}

void TIndicadorDeProgresso::IniciarArquivo() {
    // The filter is reset so that the new file's first percents are drawn even if the previous
    // file already showed them.
    FLastProgress.Reiniciar();
    DefinirLarguraDoPreenchimento(0);
    AtualizarPorcentagem(0);
}

void TIndicadorDeProgresso::Completar() {
    // Fills the whole track at once and reads 100%, without waiting for a glide.
    AtualizarPorcentagem(1);
    DefinirLarguraDoPreenchimento(LarguraDaTrilha());
}

void TIndicadorDeProgresso::MostrarFalha(const QString& mensagem) {
    Timer->stop();
    shapeProgress->DefinirCores(Cores::VermelhoFalha, std::nullopt);
    // Only the message's first line, trimmed, follows the failure prefix, so a multi-line error
    // still leaves the status on one line; the fill keeps the width it reached.
    DefinirStatus(kPrefixoDaFalha + mensagem.section(QLatin1Char('\n'), 0, 0).trimmed());
}

void TIndicadorDeProgresso::Parar() {
    Timer->stop();
}
