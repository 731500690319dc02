#include "view/principal/TBotaoDeAcao.h"

#include "view/componentes/Cores.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/componentes/TShape.h"
#include "view/principal/TControles.h"

#include <QLabel>

TBotaoDeAcao::TBotaoDeAcao(const TControles& ui)
    : shapeBaixar(ui.shapeBaixar), lblBaixar(ui.lblBaixar) {
    auto* eventos = new TEventosDoMouse(lblBaixar);
    connect(eventos, &TEventosDoMouse::Entrou, this, &TBotaoDeAcao::lblBaixarMouseEnter);
    connect(eventos, &TEventosDoMouse::Saiu, this, &TBotaoDeAcao::lblBaixarMouseLeave);
    connect(eventos, &TEventosDoMouse::Clicou, this, &TBotaoDeAcao::Pressionado);
}

bool TBotaoDeAcao::Habilitado() const {
    return lblBaixar->isEnabled();
}

void TBotaoDeAcao::HabilitarBaixar(bool habilitado) {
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
