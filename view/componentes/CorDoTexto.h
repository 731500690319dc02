#pragma once

class QColor;
class QWidget;

// The colour of a control's texts, whichever role its kind of widget paints them with.
void DefinirCorDoTexto(QWidget* controle, const QColor& cor);
