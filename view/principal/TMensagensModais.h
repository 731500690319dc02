#pragma once

#include "view/principal/TMensagens.h"

// Modal boxes over the active window, captioned with the program's name, and the system's
// folder dialog.
class TMensagensModais : public TMensagens {
public:
    void Informar(const QString& texto) override;
    bool Confirmar(const QString& texto) override;
    QString EscolherPasta(const QString& titulo, const QString& inicial) override;
};
