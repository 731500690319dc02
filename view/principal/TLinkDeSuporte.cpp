/*
 * A label that behaves as a link. Its mouse-event helper's enter and leave signals switch the text
 * between blue and white, and a click opens the address built from the configuration.
 */
#include "view/principal/TLinkDeSuporte.h"

#include "platform/AbrirEndereco.h"
#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/principal/EnderecoDoSuporte.h"
#include "view/principal/TextosDaJanela.h"

TLinkDeSuporte::TLinkDeSuporte(const TConfiguracao& config, QWidget* parent)
    : QLabel(kLinkDoSuporte, parent), FConfig(config) {
    setObjectName(QStringLiteral("linkSuporte"));
    setAlignment(Qt::AlignCenter);
    QFont fonte = FonteTahoma(19);
    fonte.setUnderline(true);
    setFont(fonte);
    DefinirCorDoTexto(this, Cores::Branco);
    setCursor(Qt::PointingHandCursor);
    auto* eventos = new TEventosDoMouse(this);
    connect(eventos, &TEventosDoMouse::Entrou, this, &TLinkDeSuporte::linkSuporteMouseEnter);
    connect(eventos, &TEventosDoMouse::Saiu, this, &TLinkDeSuporte::linkSuporteMouseLeave);
    connect(eventos, &TEventosDoMouse::Clicou, this, &TLinkDeSuporte::linkSuporteClick);
}

void TLinkDeSuporte::linkSuporteMouseEnter() {
    DefinirCorDoTexto(this, Cores::Azul);
}

void TLinkDeSuporte::linkSuporteMouseLeave() {
    DefinirCorDoTexto(this, Cores::Branco);
}

void TLinkDeSuporte::linkSuporteClick() {
    // The address is built from the configuration on each click, so the configuration held by
    // reference must stay alive as long as the link.
    AbrirEndereco(EnderecoDoSuporte(FConfig));
}
