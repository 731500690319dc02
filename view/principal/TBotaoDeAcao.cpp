/*
 * Builds the action button as a 753-pixel panel docked left. Inside it, a rounded shape, an image
 * and the caption label are all docked as the client, created in that order. Mouse events are
 * taken from the label alone: entering and leaving recolour the shape, and a click emits
 * Pressionado.
 */
#include "view/principal/TBotaoDeAcao.h"

#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/componentes/TImagem.h"
#include "view/componentes/TShape.h"
#include "view/principal/TextosDaJanela.h"

#include <QLabel>

TBotaoDeAcao::TBotaoDeAcao(QWidget* parent) : TPainel(QStringLiteral("pnlBotoes"), parent) {
    auto* pnlBtnBaixar = new TPainel(QStringLiteral("pnlBtnBaixar"), this);
    // The padding keeps the shape 10 pixels from the sides and 15 from the top and bottom.
    pnlBtnBaixar->DefinirPadding(10, 15, 10, 15);
    Doca().Adicionar(pnlBtnBaixar, TDoca::Esquerda, 753);

    shapeBaixar = new TShape(QStringLiteral("shapeBaixar"), TShape::TForma::RetanguloArredondado,
                             pnlBtnBaixar);
    shapeBaixar->DefinirCores(Cores::AzulMarcaClaro, Cores::CinzaMedio);
    shapeBaixar->setCursor(Qt::PointingHandCursor);
    pnlBtnBaixar->Doca().Adicionar(shapeBaixar, TDoca::Cliente);
    auto* imgBaixar =
        new TImagem(QStringLiteral("imgBaixar"), QStringLiteral(":/assets/baixar.png"),
                    kEscalaDasImagens, TImagem::TEncaixe::Centralizar, pnlBtnBaixar);
    imgBaixar->setCursor(Qt::PointingHandCursor);
    // The 525-pixel right margin keeps the image in the button's left part instead of centring it
    // under the caption.
    pnlBtnBaixar->Doca().Adicionar(imgBaixar, TDoca::Cliente, -1, QMargins(0, 0, 525, 0));

    lblBaixar = new QLabel(kBaixarModificar, pnlBtnBaixar);
    lblBaixar->setObjectName(QStringLiteral("lblBaixar"));
    lblBaixar->setAlignment(Qt::AlignCenter);
    lblBaixar->setFont(FonteSegoeUi(17, true));
    QPalette paleta = lblBaixar->palette();
    paleta.setColor(QPalette::Active, QPalette::WindowText, Cores::Branco);
    // Setting both Active and Inactive to white keeps the caption white when the window loses
    // focus.
    paleta.setColor(QPalette::Inactive, QPalette::WindowText, Cores::Branco);
    // Greyed but still legible on the blue.
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, QColor(208, 220, 228));
    lblBaixar->setPalette(paleta);
    lblBaixar->setCursor(Qt::PointingHandCursor);
    pnlBtnBaixar->Doca().Adicionar(lblBaixar, TDoca::Cliente);

    auto* eventos = new TEventosDoMouse(lblBaixar);
    connect(eventos, &TEventosDoMouse::Entrou, this, &TBotaoDeAcao::lblBaixarMouseEnter);
    connect(eventos, &TEventosDoMouse::Saiu, this, &TBotaoDeAcao::lblBaixarMouseLeave);
    connect(eventos, &TEventosDoMouse::Clicou, this, &TBotaoDeAcao::Pressionado);
}

bool TBotaoDeAcao::Habilitado() const {
    // The label's enabled state stands for the whole button's.
    return lblBaixar->isEnabled();
}

void TBotaoDeAcao::HabilitarBaixar(bool habilitado) {
    // Only the label is enabled or disabled; the shape and image are left as they are.
    lblBaixar->setEnabled(habilitado);
}

void TBotaoDeAcao::DefinirCaptionBaixar(const QString& caption) {
    lblBaixar->setText(caption);
}

void TBotaoDeAcao::lblBaixarMouseEnter() {
    shapeBaixar->DefinirCores(Cores::AzulPalido, Cores::Cinza);
}

void TBotaoDeAcao::lblBaixarMouseLeave() {
    shapeBaixar->DefinirCores(Cores::AzulMarca, Cores::QuaseBranco);
}
