#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "catalog/TCatalogo.h"
#include "net/TEventosDoTrabalho.h"
#include "net/TFalha.h"

#include <chrono>
#include <memory>
#include <optional>

// A page that ended the list early: the catalogue holds the pages before it.
struct TErroDePagina {
    TFalha Falha;
    bool LimiteAtingido = false;  // the service refused for its hourly request limit
};

struct TResultadoDaListagem : TResultadoDoTrabalho {
    // Sorted when the listing ended well; after a failure, the releases read before it,
    // unsorted. Never null.
    std::unique_ptr<TCatalogo> Catalogo = std::make_unique<TCatalogo>();
    std::optional<TErroDePagina> ErroDePagina;
    // The service could not be reached: the catalogue is the saved list's, saved then.
    std::optional<std::chrono::system_clock::time_point> ListaSalvaEm;
    // A newer manager build the list offers.
    std::optional<TBuildDoGerenciador> BuildNova;
};

// The listing's end, with the catalogue. The window runs it on its UI thread while the listing
// waits.
class TListagemEventos : public TEventosDoTrabalho {
public:
    using TResultado = TResultadoDaListagem;

    virtual void Terminou(TResultadoDaListagem&& resultado) = 0;
};
