#include "catalog/TCatalogo.h"

#include "catalog/RegrasDeVersao.h"

#include <algorithm>

TReleaseInfo& TCatalogo::Adicionar(std::unique_ptr<TReleaseInfo> release) {
    return *FReleases.emplace_back(std::move(release));
}

void TCatalogo::Ordenar() {
    std::sort(FReleases.begin(), FReleases.end(),
              [](const auto& l, const auto& r) { return CompararReleases(*l, *r) < 0; });
}
