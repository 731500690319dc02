#pragma once

#include "catalog/TReleaseInfo.h"

#include <cstddef>
#include <memory>
#include <vector>

// Owning list of releases. References to releases and files stay valid until Limpar.
class TCatalogo {
public:
    using TLista = std::vector<std::unique_ptr<TReleaseInfo>>;

    TReleaseInfo& Adicionar(std::unique_ptr<TReleaseInfo> release);
    void Limpar() { FReleases.clear(); }
    // Newest version first; releases of equal version keep no particular order.
    void Ordenar();

    std::size_t Quantidade() const { return FReleases.size(); }
    bool Vazio() const { return FReleases.empty(); }
    TLista::const_iterator begin() const { return FReleases.begin(); }
    TLista::const_iterator end() const { return FReleases.end(); }

private:
    TLista FReleases;
};
