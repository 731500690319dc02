#pragma once

#include "install/TFiltroDeProgresso.h"
#include "view/componentes/TPainel.h"

#include <cstdint>

class QTimer;
class TShape;

// The progress indicator: a status line, a percent caption and a bar whose fill either jumps to
// a value or glides there on a 10 ms timer. It keeps the last whole percent a download showed.
class TIndicadorDeProgresso : public TPainel {
    Q_OBJECT
public:
    explicit TIndicadorDeProgresso(QWidget* parent);

    void ResetarProgresso();
    void AtualizarProgressoInstantaneo(std::int64_t atual, std::int64_t total);
    void DefinirProgressoSuave(std::int64_t atual, std::int64_t total);
    void TimerTimer();
    void AtualizarPorcentagem(double fracao);
    // A download's receive-progress handler; at most one update per whole percent.
    void OnDownloadProgress(std::int64_t contentLength, std::int64_t readCount);
    void DefinirStatus(const QString& texto);

    // A new file of several: an empty bar, and any percent is new again.
    void IniciarArquivo();
    void Completar();
    // A transfer failed: the status line names it and the bar turns red where it stopped, so
    // neither reads as work in progress or done.
    void MostrarFalha(const QString& mensagem);
    // The window is closing: no more ticks.
    void Parar();

private:
    int LarguraDaTrilha() const;
    void DefinirLarguraDoPreenchimento(int largura);

    TPainel* pnlTitleProgress;
    TPainel* pnlTitlePorcentagem;
    TShape* shapeProgressBar;
    TShape* shapeProgress;
    QTimer* Timer;
    int FAlvoLargura = 0;
    TFiltroDeProgresso FLastProgress;
};
