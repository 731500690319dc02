#include "view/componentes/TShape.h"

#include <QPainter>

#include <algorithm>

TShape::TShape(const QString& nome, TForma forma, QWidget* parent)
    : QWidget(parent), FForma(forma) {
    setObjectName(nome);
}

void TShape::DefinirCores(std::optional<QColor> preenchimento, std::optional<QColor> contorno) {
    if (preenchimento != FPreenchimento || contorno != FContorno) {
        FPreenchimento = preenchimento;
        FContorno = contorno;
        update();
    }
}

void TShape::paintEvent(QPaintEvent*) {
    QRectF area = rect();
    if (FForma == TForma::QuadradoArredondado) {
        const qreal lado = std::min(area.width(), area.height());
        area = QRectF(area.center().x() - lado / 2, area.center().y() - lado / 2, lado, lado);
    }
    if (area.width() < 1 || area.height() < 1) {
        return;
    }
    QPainter pintor(this);
    // Too thin to round: a plain line or bar in the outline's colour, or the fill's.
    if (area.height() <= 2 || area.width() <= 2) {
        if (const auto cor = FContorno ? FContorno : FPreenchimento) {
            pintor.fillRect(area, *cor);
        }
        return;
    }
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(FPreenchimento ? QBrush(*FPreenchimento) : QBrush(Qt::NoBrush));
    if (FContorno) {
        pintor.setPen(QPen(*FContorno, 1));
        area.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        pintor.setPen(Qt::NoPen);
    }
    // A corner an eighth of the shorter side, so thin bars stay nearly square.
    const qreal raio = std::min(area.width(), area.height()) / 8.0;
    pintor.drawRoundedRect(area, raio, raio);
}
