#pragma once

#include "install/TFiltroDeProgresso.h"
#include "net/TextosDoNucleo.h"
#include "view/ponte/TPonteUi.h"
#include "view/principal/TIndicadorDeProgresso.h"

#include <QString>

#include <cstdint>
#include <string>
#include <utility>

// The file events both transfers show alike on the indicator, over the job's event interface
// TEventos; each controller's adapter adds how its job starts a file and ends. They come from
// the worker and wait for their step; the indicator is touched only inside steps, which never
// run once the window closes.
template <typename TEventos>
class TAvisosNoIndicador : public TEventos {
public:
    TAvisosNoIndicador(TPonteUi ponte, TIndicadorDeProgresso& progresso)
        : FPonte(std::move(ponte)), FProgresso(progresso) {}

    void Progresso(std::int64_t total, std::int64_t lidos) override {
        if (FFiltro.Passa(total, lidos)) {
            FPonte.Executar([&progresso = FProgresso, total, lidos] {
                progresso.OnDownloadProgress(total, lidos);
            });
        }
    }

    void Retomando(int tentativa, int maximo) override {
        FPonte.Executar([&progresso = FProgresso,
                         texto = QString::fromStdString(TextoDaRetomada(tentativa, maximo))] {
            progresso.DefinirStatus(texto);
        });
    }

protected:
    // The status line's "Baixando <nome> (<numero>/<total>)", with the filter started over.
    QString ComecarArquivo(const std::string& nome, std::size_t numero, std::size_t total) {
        FFiltro.Reiniciar();
        return QString::fromStdString(TextoDoArquivoIniciado(nome, numero, total));
    }

    TPonteUi FPonte;
    TIndicadorDeProgresso& FProgresso;

private:
    TFiltroDeProgresso FFiltro;
};
