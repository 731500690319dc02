/*
 * Builds the raised header: a 185-pixel logo panel docked left, and a title panel filling the
 * rest. The title's caption sits at the left, with the chkMarcarTudo box docked 113 pixels wide on
 * the right. Clicks on the box are forwarded as MarcarTudoClicado, and MostrarMarcarTudo sets its
 * state.
 */
#include "view/principal/TCabecalho.h"

#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TImagem.h"
#include "view/principal/TextosDaJanela.h"

#include <QCheckBox>

TCabecalho::TCabecalho(QWidget* parent) : TPainel(QStringLiteral("pnlHeader"), parent) {
    DefinirBevelElevado(true);
    auto* pnlTitle = new TPainel(QStringLiteral("pnlTitle"), this);
    pnlTitle->DefinirCaption(kCaptionDoCabecalho);
    pnlTitle->DefinirAlinhamentoDoCaption(Qt::AlignLeft);
    pnlTitle->setFont(FonteTahoma(16));
    DefinirCorDoTexto(pnlTitle, Cores::CinzaMedio);
    Doca().Adicionar(pnlTitle, TDoca::Cliente);

    chkMarcarTudo = new QCheckBox(kMarcarTudo, pnlTitle);
    chkMarcarTudo->setObjectName(QStringLiteral("chkMarcarTudo"));
    chkMarcarTudo->setChecked(true);
    chkMarcarTudo->setCursor(Qt::PointingHandCursor);
    pnlTitle->Doca().Adicionar(chkMarcarTudo, TDoca::Direita, 113);
    // QCheckBox::clicked fires only on user action, not on setChecked, so MostrarMarcarTudo never
    // emits MarcarTudoClicado.
    connect(chkMarcarTudo, &QCheckBox::clicked, this, &TCabecalho::MarcarTudoClicado);

    auto* pnlLogo = new TPainel(QStringLiteral("pnlLogo"), this);
    Doca().Adicionar(pnlLogo, TDoca::Esquerda, 185);
    auto* imgLogo =
        new TImagem(QStringLiteral("imgLogo"), QStringLiteral(":/assets/logo.png"),
                    kEscalaDasImagens, TImagem::TEncaixe::ReduzirNoTopoEsquerdo, pnlLogo);
    pnlLogo->Doca().Adicionar(imgLogo, TDoca::Cliente, -1, QMargins(10, 0, 0, 0));
}

void TCabecalho::MostrarMarcarTudo(bool habilitado, bool marcado) {
    chkMarcarTudo->setEnabled(habilitado);
    // A disabled box keeps whatever tick it already had.
    if (habilitado) {
        chkMarcarTudo->setChecked(marcado);
    }
}
