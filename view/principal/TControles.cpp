/*
 * Lays out the main window: its title, icon, flags and a fixed 960 by 620 size, then a tree of
 * docked panels. The outer brand-coloured panel holds the support link and a cream container. The
 * container holds the header on top and a main panel. The main panel's top section stacks the mode
 * selector, the folder field, the version list, the version section, the progress indicator and a
 * one-pixel line, and the action button is docked at its base. The parts come ready-made in
 * TPartesDaJanela; only the panels, the line shape and Label1 are created here, and the pointers
 * the window needs are returned in TControles.
 */
#include "view/principal/TControles.h"

#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TCabecalho.h"
#include "view/principal/TCampoDePasta.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TLinkDeSuporte.h"
#include "view/principal/TListaDeVersoes.h"
#include "view/principal/TSecaoDaVersao.h"
#include "view/principal/TSeletorDeModo.h"
#include "view/principal/TextosDaJanela.h"

#include <QIcon>
#include <QLabel>

namespace {

// Only creates and colours the panel; the caller docks it.
TPainel* NovoPainel(const char* nome, QWidget* pai, const QColor& cor) {
    auto* painel = new TPainel(QString::fromLatin1(nome), pai);
    painel->DefinirCor(cor);
    return painel;
}

void DocarAcoes(TPainel* pnlActions, const TPartesDaJanela& partes) {
    // Top docks are 40, 64, 5 + 64 and 101, which makes 274; with the 35 + 5 progress and the
    // 1-pixel line that makes 315, inside the 318 set for pnlActions.
    pnlActions->Doca().Adicionar(&partes.Modos, TDoca::Topo, 40);
    pnlActions->Doca().Adicionar(&partes.Pasta, TDoca::Topo, 64);
    pnlActions->Doca().Adicionar(&partes.Versoes, TDoca::Topo, 64, QMargins(0, 5, 0, 0));
    pnlActions->Doca().Adicionar(&partes.Secao, TDoca::Topo, 101);
    pnlActions->Doca().Adicionar(&partes.Progresso, TDoca::Base, 35, QMargins(0, 0, 0, 5));
    auto* shapeLinha =
        new TShape(QStringLiteral("shapeLinha"), TShape::TForma::RetanguloArredondado, pnlActions);
    shapeLinha->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlActions->Doca().Adicionar(shapeLinha, TDoca::Base, 1);
}

}  // namespace

TControles MontarControles(QWidget& janela, const TPartesDaJanela& partes) {
    // Value-initialised, so a pointer not set below stays null.
    TControles ui{};
    janela.setObjectName(QStringLiteral("PagePrincipal"));
    janela.setWindowTitle(kTituloDaJanela);
    janela.setWindowIcon(QIcon(QStringLiteral(":/assets/icone.png")));
    // No maximise button, which fits the fixed size below.
    janela.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    janela.setFixedSize(960, 620);
    janela.setFont(FonteTahoma(11));

    // The root dock layout sits on the window itself; pnlMaster fills it.
    auto* raiz = new TLayoutDoca(&janela);
    ui.pnlMaster = NovoPainel("pnlMaster", &janela, Cores::AzulMarca);
    ui.pnlMaster->DefinirPadding(75, 45, 75, 45);
    raiz->Adicionar(ui.pnlMaster, TDoca::Cliente);
    ui.pnlMaster->Doca().Adicionar(&partes.Link, TDoca::Topo, -1, QMargins(0, 0, 0, 5));

    // Placed by hand, and it grows to the right with its text.
    ui.Label1 = new QLabel(kVersaoDesconhecida, ui.pnlMaster);
    ui.Label1->setObjectName(QStringLiteral("Label1"));
    ui.Label1->setFont(FonteTahoma(21));
    DefinirCorDoTexto(ui.Label1, Cores::Branco);
    // The 620 height minus the 45 bottom padding leaves the band from 575 down; at 581 with height
    // 25 the label ends at 606, inside that band below the container.
    ui.Label1->setGeometry(440, 581, 72, 25);

    auto* pnlContainer = NovoPainel("pnlContainer", ui.pnlMaster, Cores::FundoCreme);
    ui.pnlMaster->Doca().Adicionar(pnlContainer, TDoca::Cliente);
    // The header is docked at 45 high across the top of the container.
    pnlContainer->Doca().Adicionar(&partes.Cabecalho, TDoca::Topo, 45);

    auto* pnlMain = NovoPainel("pnlMain", pnlContainer, Cores::FundoCreme);
    pnlMain->DefinirPadding(30, 0, 30, 0);
    pnlContainer->Doca().Adicionar(pnlMain, TDoca::Cliente);

    auto* pnlActions = new TPainel(QStringLiteral("pnlActions"), pnlMain);
    // Fixed at 318 high, 30 below the header.
    pnlMain->Doca().Adicionar(pnlActions, TDoca::Topo, 318, QMargins(0, 30, 0, 0));
    DocarAcoes(pnlActions, partes);
    // The button takes 106 at the base of pnlMain; whatever is left between it and pnlActions
    // stays empty.
    pnlMain->Doca().Adicionar(&partes.Botao, TDoca::Base, 106);
    // Returned by value; the widgets it points to belong to their Qt parents.
    return ui;
}
