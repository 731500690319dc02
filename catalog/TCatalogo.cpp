/*
 * Keeps the catalogue's releases, each owned through its own pointer, and orders them newest
 * version first by reading every tag's version once into a list of numbers before sorting.
 */
#include "catalog/TCatalogo.h"

#include "catalog/RegrasDeVersao.h"

#include <algorithm>
#include <cstdint>
#include <utility>

TReleaseInfo& TCatalogo::Adicionar(std::unique_ptr<TReleaseInfo> release) {
    return *FReleases.emplace_back(std::move(release));
}

void TCatalogo::Ordenar() {
    // Each version is read from its tag once, not at every comparison.
    std::vector<std::pair<std::vector<std::int32_t>, std::unique_ptr<TReleaseInfo>>> porVersao;
    porVersao.reserve(FReleases.size());
    for (auto& release : FReleases) {
        porVersao.emplace_back(ValoresDaVersao(ExtrairVersaoDaTag(release->Tag)),
                               std::move(release));
    }
    std::sort(porVersao.begin(), porVersao.end(),
              [](const auto& l, const auto& r) { return CompararValores(l.first, r.first) > 0; });
    // Only the pointers move back, so references that Adicionar handed out still reach the same
    // releases.
    for (std::size_t i = 0; i < porVersao.size(); ++i) {
        FReleases[i] = std::move(porVersao[i].second);
    }
}
