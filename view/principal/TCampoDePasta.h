#pragma once

#include "platform/TConfiguracao.h"
#include "view/componentes/TPainel.h"

#include <filesystem>

class QLineEdit;
class TMensagens;
class TShape;

// pnlDiretorio: the installation folder's read-only text, and the button that asks for
// another through the window's message seam.
class TCampoDePasta : public TPainel {
    Q_OBJECT
public:
    TCampoDePasta(const TConfiguracao& config, TMensagens& mensagens, QWidget* parent);

    std::filesystem::path PastaDeInstalacao() const;
    // Off while a transfer runs: the window then shows the folder the job writes to.
    void HabilitarEscolha(bool habilitada);
    void imgDiretorioMouseEnter();
    void imgDiretorioMouseLeave();
    void imgDiretorioClick();

signals:
    // The folder's text changed, by the picker or otherwise.
    void PastaMudou();

private:
    QLineEdit* editDiretorio;
    TShape* shapeBtnDiretorio;
    TMensagens& FMensagens;
};
