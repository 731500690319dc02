#include "net/TErroDoNucleo.h"

#include "net/TextosDeFalha.h"

#include <utility>

TErroDoNucleo::TErroDoNucleo(TFalha falha)
    : std::runtime_error(TextoDaFalha(falha)), FFalha(std::move(falha)) {}

TErroDoNucleo::TErroDoNucleo(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes)
    : TErroDoNucleo(::Falha(codigo, std::move(detalhes))) {}

TErroDoNucleo::TErroDoNucleo(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes,
                             TFalha dentro)
    : TErroDoNucleo(::Falha(codigo, std::move(detalhes), std::move(dentro))) {}
