#pragma once

#include <QObject>

class QWidget;

// Mouse enter, leave and click of any widget as signals, for labels and images that act as
// controls. A disabled widget reports no clicks.
class TEventosDoMouse : public QObject {
    Q_OBJECT
public:
    explicit TEventosDoMouse(QWidget* alvo);

signals:
    void Entrou();
    void Saiu();
    void Clicou();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* FAlvo;
    bool FPressionado = false;
};
