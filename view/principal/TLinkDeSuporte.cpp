#include "view/principal/TLinkDeSuporte.h"

#include "platform/AbrirEndereco.h"
#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/principal/EnderecoDoSuporte.h"
#include "view/principal/TControles.h"

#include <QLabel>

TLinkDeSuporte::TLinkDeSuporte(const TControles& ui, const TConfiguracao& config)
    : linkSuporte(ui.linkSuporte), FConfig(config) {
    auto* eventos = new TEventosDoMouse(linkSuporte);
    connect(eventos, &TEventosDoMouse::Entrou, this, &TLinkDeSuporte::linkSuporteMouseEnter);
    connect(eventos, &TEventosDoMouse::Saiu, this, &TLinkDeSuporte::linkSuporteMouseLeave);
    connect(eventos, &TEventosDoMouse::Clicou, this, &TLinkDeSuporte::linkSuporteClick);
}

void TLinkDeSuporte::linkSuporteMouseEnter() {
    DefinirCorDoTexto(linkSuporte, Cores::Azul);
}

void TLinkDeSuporte::linkSuporteMouseLeave() {
    DefinirCorDoTexto(linkSuporte, Cores::Branco);
}

void TLinkDeSuporte::linkSuporteClick() {
    AbrirEndereco(EnderecoDoSuporte(FConfig));
}
