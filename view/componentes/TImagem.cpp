/*
 * Widget that draws a high-resolution image at its size in 96-dpi pixels, either centred or shrunk
 * into the top left. It keeps a smoothly scaled pixmap at the screen's device pixels. The pixmap
 * is rebuilt only when the target size or pixel ratio changes, so ordinary repaints only copy it.
 */
#include "view/componentes/TImagem.h"

#include <QPainter>

#include <cmath>

TImagem::TImagem(const QString& nome, const QString& arquivo, qreal escalaDoArquivo,
                 TEncaixe encaixe, QWidget* parent)
    : QWidget(parent), FOriginal(arquivo), FEscala(escalaDoArquivo), FEncaixe(encaixe) {
    setObjectName(nome);
}

QRect TImagem::AreaDoDesenho() const {
    // A file that could not be loaded leaves FOriginal null, and nothing is drawn.
    if (FOriginal.isNull()) {
        return {};
    }
    // Example: a 300×150 file at scale 3 is 100×50 pixels at 96 dpi.
    const QSizeF natural = QSizeF(FOriginal.size()) / FEscala;
    if (FEncaixe == TEncaixe::Centralizar) {
        const QSize tamanho = natural.toSize();
        // Centred images are never shrunk; a larger one gets a negative offset and is clipped on
        // every side.
        return QRect(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2),
                     tamanho);
    }
    QSizeF tamanho = natural;
    if (tamanho.width() > width() || tamanho.height() > height()) {
        // The image is only ever shrunk, never enlarged; one that fits stays at its natural size.
        tamanho = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    }
    return QRect(QPoint(0, 0), tamanho.toSize());
}

void TImagem::paintEvent(QPaintEvent*) {
    const QRect area = AreaDoDesenho();
    if (area.isEmpty()) {
        return;
    }
    const qreal densidade = devicePixelRatioF();
    // Example: a 100×50 area at a device pixel ratio of 1.5 needs a 150×75 pixmap.
    const QSize fisico(static_cast<int>(std::lround(area.width() * densidade)),
                       static_cast<int>(std::lround(area.height() * densidade)));
    if (FCache.size() != fisico || !qFuzzyCompare(FCache.devicePixelRatio(), densidade)) {
        // Area-averaging once here looks far better than filtering on every paint.
        FCache = QPixmap::fromImage(
            FOriginal.scaled(fisico, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        FCache.setDevicePixelRatio(densidade);
    }
    QPainter pintor(this);
    pintor.drawPixmap(area.topLeft(), FCache);
}
