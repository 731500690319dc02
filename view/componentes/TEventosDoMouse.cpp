/*
 * Event filter parented to its widget, so it lives exactly as long as the widget. It turns Enter
 * and Leave into signals, and pairs a left press with a left release inside the widget to emit
 * Clicou. It always returns false, so the widget still gets every event.
 */
#include "view/componentes/TEventosDoMouse.h"

#include <QMouseEvent>
#include <QWidget>

TEventosDoMouse::TEventosDoMouse(QWidget* alvo) : QObject(alvo), FAlvo(alvo) {
    alvo->installEventFilter(this);
}

bool TEventosDoMouse::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != FAlvo) {
        return false;
    }
    switch (evento->type()) {
        case QEvent::Enter:
            emit Entrou();
            break;
        case QEvent::Leave:
            emit Saiu();
            break;
        case QEvent::MouseButtonPress:
            // A press of any other button clears a pending left press. So pressing right while
            // left is held cancels the click.
            FPressionado = static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            // A click is press and release on the widget, as with a button.
            const bool clique = FPressionado && mouse->button() == Qt::LeftButton &&
                                FAlvo->rect().contains(mouse->position().toPoint());
            FPressionado = false;
            // The release is still consumed on a disabled widget, so a press made before disabling
            // cannot click later.
            if (clique && FAlvo->isEnabled()) {
                emit Clicou();
            }
            break;
        }
        default:
            break;
    }
    return false;
}
