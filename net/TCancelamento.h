#pragma once

#include <memory>

class THttpClient;

// A job's cancel token. Copies share one state: the front end keeps one and cancels, the job
// keeps another and asks, and a client it watches fails its running transfer at once.
class TCancelamento {
public:
    // While alive, a cancel also cancels the watched client.
    class TVigia {
    public:
        ~TVigia();
        TVigia(const TVigia&) = delete;
        TVigia& operator=(const TVigia&) = delete;

    private:
        friend class TCancelamento;
        struct TEstado;
        TVigia(std::shared_ptr<TEstado> estado, THttpClient& client);
        std::shared_ptr<TEstado> FEstado;
        THttpClient& FClient;
    };

    TCancelamento();

    // Any thread; for good.
    void Cancelar() const;
    bool Cancelado() const;
    // A client watched after the cancel is cancelled at once.
    [[nodiscard]] TVigia Vigiar(THttpClient& client) const;

private:
    std::shared_ptr<TVigia::TEstado> FEstado;
};
