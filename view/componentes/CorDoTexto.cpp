/*
 * Gives a widget's text one colour by setting it on the palette roles that labels, editors and
 * buttons paint text with.
 */
#include "view/componentes/CorDoTexto.h"

#include <QPalette>
#include <QWidget>

void DefinirCorDoTexto(QWidget* controle, const QColor& cor) {
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::Text, cor);
    paleta.setColor(QPalette::ButtonText, cor);
    controle->setPalette(paleta);
}
