#pragma once

#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TSaidaDoProgresso.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The file events every transfer command shows alike, over the job's event interface TEventos;
// each command adds how its job ends.
template <typename TEventos>
class TArquivosNaSaida : public TEventos {
public:
    explicit TArquivosNaSaida(TSaidaDoProgresso& saida) : FSaida(saida) {}

    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        FSaida.ArquivoIniciado(nome, numero, total);
        return true;
    }
    void Progresso(std::int64_t total, std::int64_t lidos) override {
        FSaida.Progresso(total, lidos);
    }
    void Retomando(int tentativa, int maximo, std::int64_t recebidos) override {
        FSaida.Retomando(tentativa, maximo, recebidos);
    }
    void AguardandoNaLoja(const std::string& arquivo, const std::string& computador) override {
        FSaida.AguardandoNaLoja(arquivo, computador);
    }

protected:
    // The bar's line is closed before the job's last word.
    void Terminar() { FSaida.TerminarLinha(); }
    void MostrarFalha(const std::string& mensagem) {
        FSaida.TerminarLinha();
        AvisarLinha(mensagem);
    }

private:
    TSaidaDoProgresso& FSaida;
};
