#pragma once

#include "view/principal/TMensagens.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// Records the window's messages; confirmations take their answers from a queue (No when empty),
// folder choices too (cancelled when empty).
class TMensagensGravadas : public TMensagens {
public:
    void Informar(const QString& texto) override {
        Informacoes.append(texto);
        if (AoInformar) {
            AoInformar(texto);
        }
    }
    bool Confirmar(const QString& texto) override {
        Confirmacoes.append(texto);
        if (Respostas.empty()) {
            return false;
        }
        const bool resposta = Respostas.front();
        Respostas.pop_front();
        return resposta;
    }
    QString EscolherPasta(const QString& titulo, const QString& inicial) override {
        PedidosDePasta.append({titulo, inicial});
        if (Pastas.empty()) {
            return {};
        }
        const QString pasta = Pastas.front();
        Pastas.pop_front();
        return pasta;
    }

    struct TPedidoDePasta {
        QString Titulo;
        QString Inicial;
    };

    QStringList Informacoes;
    QStringList Confirmacoes;
    std::deque<bool> Respostas;
    QList<TPedidoDePasta> PedidosDePasta;
    std::deque<QString> Pastas;
    // Runs while the message is shown, as a box the user has not closed yet.
    std::function<void(const QString&)> AoInformar;
};
