#pragma once

#include "view/principal/TMensagens.h"

#include <QString>
#include <QStringList>

#include <deque>

// Records the window's messages; confirmations take their answers from a queue (No when empty).
class TMensagensGravadas : public TMensagens {
public:
    void Informar(const QString& texto) override { Informacoes.append(texto); }
    bool Confirmar(const QString& texto) override {
        Confirmacoes.append(texto);
        if (Respostas.empty()) {
            return false;
        }
        const bool resposta = Respostas.front();
        Respostas.pop_front();
        return resposta;
    }

    QStringList Informacoes;
    QStringList Confirmacoes;
    std::deque<bool> Respostas;
};
