#pragma once

#include "view/componentes/TPainel.h"

class QCheckBox;

// pnlHeader: the title, the logo and "Marcar tudo", which the window wires to the file panels.
class TCabecalho : public TPainel {
    Q_OBJECT
public:
    explicit TCabecalho(QWidget* parent);

    // Enabled only where a panel is shown; then ticked when its every enabled box is. Disabled,
    // it keeps its tick: only the user changes that.
    void MostrarMarcarTudo(bool habilitado, bool marcado);

signals:
    void MarcarTudoClicado(bool marcado);

private:
    QCheckBox* chkMarcarTudo;
};
