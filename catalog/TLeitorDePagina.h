#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "catalog/TCatalogo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

struct TParserDaPagina;

// Which file of a manager build is the new program; gets the lower-cased file name.
using TRegraDoExecutavel = std::function<bool(std::string_view nomeMinusculo)>;

// Reads pages of the release list into a catalogue and remembers the newest manager build
// newer than the running program that carries a program file.
class TLeitorDePagina {
public:
    TLeitorDePagina(std::string versaoAtual, TRegraDoExecutavel ehExecutavel);
    ~TLeitorDePagina();
    TLeitorDePagina(const TLeitorDePagina&) = delete;
    TLeitorDePagina& operator=(const TLeitorDePagina&) = delete;

    // False when the list ends here: an empty array, malformed JSON anywhere on the page (it
    // then adds nothing), not an array, or only releases an earlier page already brought
    // (those are skipped on any page). Throws std::runtime_error for a missing or unreadable
    // member of a well-formed page; releases read before the failing one go to the catalogue.
    // corpo is read where it lies when its capacity leaves simdjson::SIMDJSON_PADDING bytes
    // past the end, as the listing asks THttpClient::Get to leave it; else it is copied once.
    bool LerPagina(std::string corpo, TCatalogo& catalogo);
    // Hears each page LerPagina is given, before it is read, as it came: a copy is kept so.
    void OuvirPaginas(std::function<void(std::string_view corpo)> ouvinte) {
        FOuvinte = std::move(ouvinte);
    }

    const std::optional<TBuildDoGerenciador>& BuildNova() const { return FBuildNova; }

private:
    std::string FVersaoAtual;
    TRegraDoExecutavel FEhExecutavel;
    std::optional<TBuildDoGerenciador> FBuildNova;
    std::unordered_set<std::string> FTagsVistas;  // on earlier pages
    std::unique_ptr<TParserDaPagina> FParser;
    std::function<void(std::string_view)> FOuvinte;
};
