#pragma once

#include "view/componentes/TLayoutDoca.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

// A plain panel: shows its parent's background unless it has a colour of its own, may draw a
// 1-pixel raised bevel and a one-line caption, and docks its children.
class TPainel : public QWidget {
    Q_OBJECT
public:
    explicit TPainel(const QString& nome, QWidget* parent);

    TLayoutDoca& Doca() { return *FDoca; }

    QString Caption() const { return FCaption; }
    void DefinirCaption(const QString& caption);
    void DefinirAlinhamentoDoCaption(Qt::Alignment alinhamento);
    void DefinirCor(const QColor& cor);
    void DefinirBevelElevado(bool elevado);
    void DefinirPadding(int esquerda, int topo, int direita, int base);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    TLayoutDoca* FDoca;
    QString FCaption;
    Qt::Alignment FAlinhamento = Qt::AlignCenter;
    bool FBevelElevado = false;
    QMargins FPadding;
};
