#pragma once

#include "textos/TextosComuns.h"
#include "view/principal/TIndicadorDeProgresso.h"

#include <QString>

#include <cstdint>
#include <string>

// The file events both transfers show alike on the indicator, over the job's event interface
// TEventos; each controller's adapter adds how its job starts a file and ends. An adapter lives
// on the UI thread: the worker reaches it only through TRepasseDeEventos's steps, which never
// run once the window closes.
template <typename TEventos>
class TAvisosNoIndicador : public TEventos {
public:
    explicit TAvisosNoIndicador(TIndicadorDeProgresso& progresso) : FProgresso(progresso) {}

    void Progresso(std::int64_t total, std::int64_t lidos) override {
        FProgresso.OnDownloadProgress(total, lidos);
    }

    void Retomando(int tentativa, int maximo, std::int64_t recebidos) override {
        FProgresso.DefinirStatus(
            QString::fromStdString(TextoDaRetomada(tentativa, maximo, recebidos)));
    }

    void AguardandoNaLoja(const std::string& arquivo, const std::string& computador) override {
        FProgresso.DefinirStatus(QString::fromStdString(TextoDaEsperaNaLoja(arquivo, computador)));
    }

protected:
    // The status line's "Baixando <nome> (<numero>/<total>)".
    static QString TextoDoInicio(const std::string& nome, std::size_t numero, std::size_t total) {
        return QString::fromStdString(TextoDoArquivoIniciado(nome, numero, total));
    }

    TIndicadorDeProgresso& FProgresso;
};
