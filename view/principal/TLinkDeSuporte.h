#pragma once

#include "platform/TConfiguracao.h"

#include <QObject>

class QLabel;
struct TControles;

// The support link: blue under the mouse, and a click opens the chat in the browser.
class TLinkDeSuporte : public QObject {
    Q_OBJECT
public:
    TLinkDeSuporte(const TControles& ui, const TConfiguracao& config);

    void linkSuporteMouseEnter();
    void linkSuporteMouseLeave();
    void linkSuporteClick();

private:
    QLabel* linkSuporte;
    const TConfiguracao& FConfig;
};
