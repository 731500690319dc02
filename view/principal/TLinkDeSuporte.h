#pragma once

#include "platform/TConfiguracao.h"

#include <QLabel>

// The support link: blue under the mouse, and a click opens the chat in the browser.
// It is linkSuporte itself.
class TLinkDeSuporte : public QLabel {
    Q_OBJECT
public:
    TLinkDeSuporte(const TConfiguracao& config, QWidget* parent);

    void linkSuporteMouseEnter();
    void linkSuporteMouseLeave();
    void linkSuporteClick();

private:
    const TConfiguracao& FConfig;
};
