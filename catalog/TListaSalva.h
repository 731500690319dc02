#pragma once

#include "net/TFalha.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct TBuildDoGerenciador;

// A copy of the release list's pages on its way to being saved, each added as it is read.
// Concluir puts it in place of the one saved before; dropped without it, it leaves nothing.
class TCopiaDaLista {
public:
    virtual ~TCopiaDaLista() = default;
    virtual void AcrescentarPagina(std::string_view corpo) = 0;
    virtual void Concluir() = 0;
};

// The saved copy read back: when its pages were received, then the pages in order.
class TLeituraDaListaSalva {
public:
    virtual ~TLeituraDaListaSalva() = default;
    virtual std::chrono::system_clock::time_point Hora() const = 0;
    // The next page's body; none after the last. Throws std::runtime_error when the copy is
    // damaged or passes the bounds of a listing.
    virtual std::optional<std::string> ProximaPagina() = 0;
};

// Where the listing keeps the last whole list it read and finds it again when the release
// service cannot be reached. What it reads back is outside input, as a page is. Every method
// may throw std::runtime_error; the listing then goes on as if there were none.
class TListaSalva {
public:
    virtual ~TListaSalva() = default;
    virtual std::unique_ptr<TCopiaDaLista> NovaCopia() const = 0;
    // The copy saved last; null when there is none.
    virtual std::unique_ptr<TLeituraDaListaSalva> Abrir() const = 0;
    // Whether a newer manager build that only a saved list names may be offered: nobody
    // vouches for the list, so only a build whose signature by a pinned key for its tag can
    // be checked.
    virtual bool PodeOferecer(const TBuildDoGerenciador& build) const = 0;
    // A trouble with the saved list (a copy that could not be written or was refused), for
    // the support log; never throws.
    virtual void Registrar(const TFalha& falha) const noexcept = 0;
};
