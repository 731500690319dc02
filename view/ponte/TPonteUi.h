#pragma once

#include <functional>
#include <memory>

class QObject;

// Hands steps from worker threads to the UI thread through the context object's event queue,
// in the order they were handed over. Copies share one state, so a worker may keep one after
// the window has gone: from Desligar on, every step is dropped and no step touches the window.
class TPonteUi {
public:
    explicit TPonteUi(QObject* contexto);

    // Runs passo on the UI thread and waits for it; on the UI thread itself, runs it at once.
    // False when the step was dropped because the window is closing.
    bool Executar(std::function<void()> passo) const;
    // Queues passo for the UI thread and goes on.
    void Postar(std::function<void()> passo) const;

    // UI thread, when the window closes: drops pending and later steps and releases every
    // worker waiting in Executar.
    void Desligar();

private:
    struct TEstado;
    std::shared_ptr<TEstado> FEstado;
};
