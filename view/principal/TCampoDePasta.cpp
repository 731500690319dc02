#include "view/principal/TCampoDePasta.h"

#include "view/componentes/Cores.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/componentes/TImagem.h"
#include "view/componentes/TShape.h"
#include "view/principal/TControles.h"
#include "view/principal/TMensagens.h"
#include "view/principal/TextosDaJanela.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

TCampoDePasta::TCampoDePasta(const TControles& ui, TMensagens& mensagens)
    : editDiretorio(ui.editDiretorio),
      shapeBtnDiretorio(ui.shapeBtnDiretorio),
      FMensagens(mensagens) {
    auto* eventos = new TEventosDoMouse(ui.imgDiretorio);
    connect(eventos, &TEventosDoMouse::Entrou, this, &TCampoDePasta::imgDiretorioMouseEnter);
    connect(eventos, &TEventosDoMouse::Saiu, this, &TCampoDePasta::imgDiretorioMouseLeave);
    connect(eventos, &TEventosDoMouse::Clicou, this, &TCampoDePasta::imgDiretorioClick);
}

QString TCampoDePasta::PastaDeInstalacao() const {
    return editDiretorio->text();
}

void TCampoDePasta::imgDiretorioMouseEnter() {
    shapeBtnDiretorio->DefinirCores(Cores::QuaseBranco, Cores::AzulMarca);
}

void TCampoDePasta::imgDiretorioMouseLeave() {
    shapeBtnDiretorio->DefinirCores(Cores::Branco, Cores::Cinza);
}

void TCampoDePasta::imgDiretorioClick() {
    const QString atual = editDiretorio->text();
    const QString inicial = QFileInfo(atual).isDir() ? atual : QString();
    const QString escolhida = FMensagens.EscolherPasta(kSelecioneOndeInstalar, inicial);
    if (!escolhida.isEmpty()) {
        editDiretorio->setText(QDir::toNativeSeparators(escolhida));
    }
}
