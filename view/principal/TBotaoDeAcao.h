#pragma once

#include "view/componentes/TPainel.h"

#include <QString>

class QLabel;
class TShape;

// pnlBotoes: the one large action button, its caption, whether it can be pressed, its hover
// colours.
class TBotaoDeAcao : public TPainel {
    Q_OBJECT
public:
    explicit TBotaoDeAcao(QWidget* parent);

    void HabilitarBaixar(bool habilitado);
    // False exactly while a transfer runs.
    bool Habilitado() const;
    void DefinirCaptionBaixar(const QString& caption);
    void lblBaixarMouseEnter();
    void lblBaixarMouseLeave();

signals:
    // lblBaixar was clicked while it could be pressed.
    void Pressionado();

private:
    TShape* shapeBaixar;
    QLabel* lblBaixar;
};
