#pragma once

#include "catalog/TAppMode.h"
#include "view/componentes/TPainel.h"

#include <vector>

class QToolButton;

// pnlMode: one button per row of the table of modes, and the current mode, which the button
// drawn not flat shows.
class TSeletorDeModo : public TPainel {
    Q_OBJECT
public:
    explicit TSeletorDeModo(QWidget* parent);

    TAppMode Modo() const { return FCurrentMode; }
    // At the first show: the system mode, drawn; the window shows it on the other parts.
    void MostrarModoInicial();
    void btnModeChangeClick(QObject* sender);
    void AtualizarModoUI();

signals:
    // The user chose another mode.
    void ModoMudou(TAppMode modo);

private:
    std::vector<QToolButton*> FBotoes;  // in the table's order
    TAppMode FCurrentMode = TAppMode::amSistema;
};
