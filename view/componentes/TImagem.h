#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// Shows an image drawn at a higher resolution, scaled down smoothly for the screen's pixel
// density so it stays sharp at every monitor scale.
// The window's images are drawn at three times their size at 96 dpi.
inline constexpr qreal kEscalaDasImagens = 3.0;

class TImagem : public QWidget {
    Q_OBJECT
public:
    enum class TEncaixe {
        ReduzirNoTopoEsquerdo,  // shrunk proportionally to fit, at the top left
        Centralizar,            // at its own size, centred
    };

    // escalaDoArquivo: how many file pixels make one pixel at 96 dpi.
    TImagem(const QString& nome, const QString& arquivo, qreal escalaDoArquivo, TEncaixe encaixe,
            QWidget* parent);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QRect AreaDoDesenho() const;

    QImage FOriginal;
    qreal FEscala;
    TEncaixe FEncaixe;
    QPixmap FCache;
};
