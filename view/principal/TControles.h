#pragma once

#include "platform/TConfiguracao.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TImagem;
class TIndicadorDeProgresso;
class TPainel;
class TNotasDaVersao;
class TShape;

// The window's controls, built and docked by MontarControles; the parts of the window drive
// them. Only the controls a part drives are kept here: the rest are owned by their panels.
struct TControles {
    TPainel* pnlMaster;
    QLabel* linkSuporte;
    QLabel* Label1;
    QCheckBox* chkMarcarTudo;
    TPainel* pnlMode;  // the mode selector puts its buttons in it
    QLineEdit* editDiretorio;
    TShape* shapeBtnDiretorio;
    TImagem* imgDiretorio;
    QComboBox* cbbSelecionar;
    TPainel* pnlSection;
    TNotasDaVersao* reDescricao;
    TIndicadorDeProgresso* pnlProgressBar;
    TShape* shapeBaixar;
    QLabel* lblBaixar;
};

// Builds every control of janela in the window's fixed layout.
TControles MontarControles(QWidget& janela, const TConfiguracao& config);
