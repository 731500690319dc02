/*
 * Builds one flat tool button per row of the mode table, docked left at 150 wide, and keeps
 * FBotoes in table order. AtualizarModoUI indexes FBotoes by the mode's value, so enum and table
 * order must match. A click on another mode's button sets FCurrentMode, updates the look and emits
 * ModoMudou, while MostrarModoInicial only sets the look.
 */
#include "view/principal/TSeletorDeModo.h"

#include "view/componentes/Fontes.h"

#include <QToolButton>

#include <algorithm>

TSeletorDeModo::TSeletorDeModo(QWidget* parent) : TPainel(QStringLiteral("pnlMode"), parent) {
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        auto* botao = new QToolButton(this);
        botao->setObjectName(QString::fromUtf8(modo.NomeDoBotao));
        botao->setText(QString::fromUtf8(modo.Caption));
        botao->setAutoRaise(true);
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setFont(FonteSegoeUi(16, true));
        botao->setCursor(Qt::PointingHandCursor);
        Doca().Adicionar(botao, TDoca::Esquerda, 150);
        connect(botao, &QToolButton::clicked, this, [this, botao] { btnModeChangeClick(botao); });
        FBotoes.push_back(botao);
    }
}

void TSeletorDeModo::MostrarModoInicial() {
    FCurrentMode = TAppMode::amSistema;
    AtualizarModoUI();
}

void TSeletorDeModo::btnModeChangeClick(QObject* sender) {
    const auto botao = std::find(FBotoes.begin(), FBotoes.end(), sender);
    if (botao == FBotoes.end()) {
        return;
    }
    const TAppMode modo = TabelaDeModos()[static_cast<std::size_t>(botao - FBotoes.begin())].Modo;
    // Clicking the current mode's button emits nothing.
    if (modo == FCurrentMode) {
        return;
    }
    FCurrentMode = modo;
    AtualizarModoUI();
    emit ModoMudou(FCurrentMode);
}

void TSeletorDeModo::AtualizarModoUI() {
    for (QToolButton* botao : FBotoes) {
        botao->setAutoRaise(true);
    }
    // Only the current mode's button drops auto-raise and keeps its frame; the rest stay flat.
    FBotoes[static_cast<std::size_t>(FCurrentMode)]->setAutoRaise(false);
}
