#include "catalog/TCatalogo.h"

#include "catalog/RegrasDeVersao.h"

#include <algorithm>
#include <string>
#include <utility>

TReleaseInfo& TCatalogo::Adicionar(std::unique_ptr<TReleaseInfo> release) {
    return *FReleases.emplace_back(std::move(release));
}

void TCatalogo::Ordenar() {
    // Each version is taken from its tag once, not at every comparison.
    std::vector<std::pair<std::string, std::unique_ptr<TReleaseInfo>>> porVersao;
    porVersao.reserve(FReleases.size());
    for (auto& release : FReleases) {
        porVersao.emplace_back(ExtrairVersaoDaTag(release->Tag), std::move(release));
    }
    std::sort(porVersao.begin(), porVersao.end(),
              [](const auto& l, const auto& r) { return CompararVersoes(l.first, r.first) > 0; });
    for (std::size_t i = 0; i < porVersao.size(); ++i) {
        FReleases[i] = std::move(porVersao[i].second);
    }
}
