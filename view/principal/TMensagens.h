#pragma once

#include <QString>

// The window's messages and confirmations; tests record them instead of showing boxes.
class TMensagens {
public:
    virtual ~TMensagens() = default;

    virtual void Informar(const QString& texto) = 0;
    virtual bool Confirmar(const QString& texto) = 0;
};
