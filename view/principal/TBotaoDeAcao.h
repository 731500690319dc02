#pragma once

#include <QObject>
#include <QString>

class QLabel;
class TShape;
struct TControles;

// The one large action button: its caption, whether it can be pressed, its hover colours.
class TBotaoDeAcao : public QObject {
    Q_OBJECT
public:
    explicit TBotaoDeAcao(const TControles& ui);

    void HabilitarBaixar(bool habilitado);
    // False exactly while a transfer runs.
    bool Habilitado() const;
    void DefinirCaptionBaixar(const QString& caption);
    void lblBaixarMouseEnter();
    void lblBaixarMouseLeave();

signals:
    // lblBaixar was clicked while it could be pressed.
    void Pressionado();

private:
    TShape* shapeBaixar;
    QLabel* lblBaixar;
};
