/*
 * Turns a TFalha into the core's exception. Every constructor ends in the one taking a TFalha,
 * which keeps the failure for the front ends and gives runtime_error a developer's text.
 */
#include "net/TErroDoNucleo.h"

#include <string>
#include <utility>

namespace {

// For a developer reading a log of an unexpected path: the code and the text details.
std::string ParaODesenvolvedor(const TFalha& falha) {
    // With code 7 and details {"a.txt", 3}, this gives "core failure 7 [a.txt]": number details
    // are left out.
    std::string texto = "core failure " + std::to_string(static_cast<int>(falha.Codigo));
    for (const auto& detalhe : falha.Detalhes) {
        if (const auto* parte = std::get_if<std::string>(&detalhe)) {
            texto += " [" + *parte + "]";
        }
    }
    return texto;
}

}  // namespace

// ParaODesenvolvedor reads falha before it is moved into FFalha, because the base is initialized
// first.
TErroDoNucleo::TErroDoNucleo(TFalha falha)
    : std::runtime_error(ParaODesenvolvedor(falha)), FFalha(std::move(falha)) {}

TErroDoNucleo::TErroDoNucleo(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes)
    : TErroDoNucleo(::Falha(codigo, std::move(detalhes))) {}

TErroDoNucleo::TErroDoNucleo(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes,
                             TFalha dentro)
    : TErroDoNucleo(::Falha(codigo, std::move(detalhes), std::move(dentro))) {}
