#pragma once

#include "net/TCausaDaFalha.h"
#include "net/TCodigoDaFalha.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

// A failure as the core reports it: what could not be done, the details its sentence names
// (paths, names, numbers, a library's or the system's own text) and the failure it wraps. The
// core never words it; each front end does, from its own table.
struct TFalha {
    using TDetalhe = std::variant<std::string, std::int64_t>;

    TCodigoDaFalha Codigo = TCodigoDaFalha::Detalhe;
    std::vector<TDetalhe> Detalhes{};
    std::shared_ptr<const TFalha> Dentro{};
    // What the user can act on, for TCodigoDaFalha::Causa.
    std::optional<TCausaDaFalha> Causa{};

    // The i-th detail as text or number; empty or 0 when there is none of that kind.
    const std::string& Texto(std::size_t i) const;
    std::int64_t Numero(std::size_t i) const;
};

TFalha Falha(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes = {});
TFalha Falha(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes, TFalha dentro);
// causa, with a detail for support (none when empty).
TFalha FalhaDaCausa(TCausaDaFalha causa, std::string detalhe = {});
TFalha FalhaDaCausa(TCausaDaFalha causa, TFalha detalhe);
// A file-system error: its cause, and the system's message and code as the detail.
TFalha FalhaDoSistema(const std::error_code& erro);
// The failure an exception carries: a TErroDoNucleo's own, or any other's text as a Detalhe.
TFalha FalhaDe(const std::exception& erro);
TFalha FalhaDe(const std::exception_ptr& erro);
