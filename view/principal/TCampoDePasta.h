#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class TMensagens;
class TShape;
struct TControles;

// The installation folder: its read-only text, and the button that asks for another through
// the window's message seam.
class TCampoDePasta : public QObject {
    Q_OBJECT
public:
    TCampoDePasta(const TControles& ui, TMensagens& mensagens);

    QString PastaDeInstalacao() const;
    void imgDiretorioMouseEnter();
    void imgDiretorioMouseLeave();
    void imgDiretorioClick();

private:
    QLineEdit* editDiretorio;
    TShape* shapeBtnDiretorio;
    TMensagens& FMensagens;
};
