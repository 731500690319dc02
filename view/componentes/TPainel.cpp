/*
 * Paints a panel whose children are placed by a TLayoutDoca set on it at construction. The padding
 * and the optional bevel are combined into that layout's contents margins, so DefinirPadding
 * re-runs DefinirBevelElevado to recompute them. paintEvent draws the bevel first and then the
 * caption inside it.
 */
#include "view/componentes/TPainel.h"

#include <QPainter>

TPainel::TPainel(const QString& nome, QWidget* parent)
    : QWidget(parent), FDoca(new TLayoutDoca(this)) {
    setObjectName(nome);
}

void TPainel::DefinirCaption(const QString& caption) {
    // Repaints only when the text actually changes.
    if (caption != FCaption) {
        FCaption = caption;
        update();
    }
}

void TPainel::DefinirAlinhamentoDoCaption(Qt::Alignment alinhamento) {
    FAlinhamento = alinhamento;
    update();
}

void TPainel::DefinirCor(const QColor& cor) {
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, cor);
    setPalette(paleta);
    // Without auto-fill the palette colour is not painted, and the parent's background still shows
    // through.
    setAutoFillBackground(true);
}

void TPainel::DefinirBevelElevado(bool elevado) {
    FBevelElevado = elevado;
    // The bevel takes one pixel on each side, as the children must not cover it.
    const int borda = elevado ? 1 : 0;
    // With padding (10, 15, 10, 15) and a bevel, the margins become (11, 16, 11, 16).
    FDoca->setContentsMargins(FPadding + QMargins(borda, borda, borda, borda));
    update();
}

void TPainel::DefinirPadding(int esquerda, int topo, int direita, int base) {
    FPadding = QMargins(esquerda, topo, direita, base);
    // FPadding must be stored before this call, because the call reads it to rebuild the margins.
    DefinirBevelElevado(FBevelElevado);
}

void TPainel::paintEvent(QPaintEvent*) {
    if (!FBevelElevado && FCaption.isEmpty()) {
        return;
    }
    QPainter pintor(this);
    QRect area = rect();
    if (FBevelElevado) {
        const QRect r = area.adjusted(0, 0, -1, -1);
        pintor.setPen(QColor(255, 255, 255));
        pintor.drawLine(r.topLeft(), r.topRight());
        pintor.drawLine(r.topLeft(), r.bottomLeft());
        pintor.setPen(QColor(160, 160, 160));
        pintor.drawLine(r.bottomLeft(), r.bottomRight());
        pintor.drawLine(r.topRight(), r.bottomRight());
        // The caption is kept inside the bevel's pixel, as the children are.
        area.adjust(1, 1, -1, -1);
    }
    if (!FCaption.isEmpty()) {
        pintor.setPen(palette().color(QPalette::WindowText));
        pintor.setFont(font());
        pintor.drawText(
            area, static_cast<int>(FAlinhamento | Qt::AlignVCenter) | Qt::TextSingleLine, FCaption);
    }
}
