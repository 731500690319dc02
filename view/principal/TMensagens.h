#pragma once

#include <QString>

// The window's messages, confirmations and folder choice; tests record and answer them instead
// of showing boxes.
class TMensagens {
public:
    virtual ~TMensagens() = default;

    virtual void Informar(const QString& texto) = 0;
    virtual bool Confirmar(const QString& texto) = 0;
    // The chosen folder, or empty when the user cancelled; inicial may be empty.
    virtual QString EscolherPasta(const QString& titulo, const QString& inicial) = 0;
};
