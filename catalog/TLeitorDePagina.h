#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "catalog/TCatalogo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace simdjson::dom {
class parser;
}

// Which file of a manager build is the new program; gets the lower-cased file name.
using TRegraDoExecutavel = std::function<bool(std::string_view nomeMinusculo)>;

// Reads pages of the release list into a catalogue and remembers the first manager build
// newer than the running program that carries a program file.
class TLeitorDePagina {
public:
    TLeitorDePagina(std::string versaoAtual, TRegraDoExecutavel ehExecutavel);
    ~TLeitorDePagina();
    TLeitorDePagina(const TLeitorDePagina&) = delete;
    TLeitorDePagina& operator=(const TLeitorDePagina&) = delete;

    // False when the list ends here: an empty array, malformed JSON, not an array, or only
    // releases an earlier page already brought (those are skipped on any page).
    // Throws std::runtime_error for a missing or unreadable member; releases read before
    // the failing one stay in the catalogue. corpo is parsed where it lies when its capacity
    // leaves simdjson::SIMDJSON_PADDING bytes past the end, as THttpClient::Get leaves it,
    // and is freed once parsed, before the releases are built from it.
    bool LerPagina(std::string corpo, TCatalogo& catalogo);

    const std::optional<TBuildDoGerenciador>& BuildNova() const { return FBuildNova; }

private:
    std::string FVersaoAtual;
    TRegraDoExecutavel FEhExecutavel;
    std::optional<TBuildDoGerenciador> FBuildNova;
    std::unordered_set<std::string> FTagsVistas;  // on earlier pages
    // One for every page: its buffers, sized by the first page, serve the next ones warm.
    std::unique_ptr<simdjson::dom::parser> FParser;
};
