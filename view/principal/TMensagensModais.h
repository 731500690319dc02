#pragma once

#include "view/principal/TMensagens.h"

// Modal boxes over the active window, captioned with the program's name.
class TMensagensModais : public TMensagens {
public:
    void Informar(const QString& texto) override;
    bool Confirmar(const QString& texto) override;
};
