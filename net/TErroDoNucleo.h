#pragma once

#include "net/TFalha.h"

#include <stdexcept>

// What the core throws: a failure, worded only at the front ends (TextoDaFalha(FalhaDe(e)));
// what() names its code, for developers.
class TErroDoNucleo : public std::runtime_error {
public:
    explicit TErroDoNucleo(TFalha falha);
    TErroDoNucleo(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes = {});
    TErroDoNucleo(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes, TFalha dentro);

    const TFalha& Falha() const noexcept { return FFalha; }

private:
    TFalha FFalha;
};
