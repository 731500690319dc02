#pragma once

#include "install/TFiltroDeProgresso.h"
#include "view/ponte/TPonteUi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// The worker's side of a transfer's events: each one is handed to the adapter, an object of
// the UI thread made there before the worker starts, as a step the worker waits for. The
// worker keeps the adapter alive; steps stop running once the window closes. Progress that
// brings no new whole percent is dropped here, before it crosses threads. TEventos is the
// job's event interface; its result is copied across.
template <typename TEventos>
class TRepasseDeEventos : public TEventos {
public:
    TRepasseDeEventos(TPonteUi ponte, std::shared_ptr<TEventos> avisos)
        : FPonte(std::move(ponte)), FAvisos(std::move(avisos)) {}

    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        FFiltro.Reiniciar();
        auto seguir = std::make_shared<bool>(false);
        const bool executado = FPonte.Executar([avisos = FAvisos, seguir, nome, numero, total] {
            *seguir = avisos->ArquivoIniciado(nome, numero, total);
        });
        return executado && *seguir;
    }

    void Progresso(std::int64_t total, std::int64_t lidos) override {
        if (FFiltro.Passa(total, lidos)) {
            Repassar([total, lidos](TEventos& avisos) { avisos.Progresso(total, lidos); });
        }
    }

    void Retomando(int tentativa, int maximo, std::int64_t recebidos) override {
        Repassar([tentativa, maximo, recebidos](TEventos& avisos) {
            avisos.Retomando(tentativa, maximo, recebidos);
        });
    }

    void AguardandoNaLoja(const std::string& arquivo, const std::string& computador) override {
        Repassar([arquivo, computador](TEventos& avisos) {
            avisos.AguardandoNaLoja(arquivo, computador);
        });
    }

    void Terminou(const typename TEventos::TResultado& resultado) override {
        Repassar([resultado](TEventos& avisos) { avisos.Terminou(resultado); });
    }

private:
    template <typename TPasso>
    void Repassar(TPasso passo) {
        FPonte.Executar([avisos = FAvisos, passo = std::move(passo)] { passo(*avisos); });
    }

    TPonteUi FPonte;
    std::shared_ptr<TEventos> FAvisos;
    TFiltroDeProgresso FFiltro;
};
