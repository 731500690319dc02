#include "catalog/TLeitorDePagina.h"

#include "catalog/RegrasDeVersao.h"

#include <simdjson.h>

#include <charconv>
#include <stdexcept>

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

std::runtime_error Erro(std::string_view nome, std::string_view problema) {
    return std::runtime_error("Value '" + std::string(nome) + "' " + std::string(problema));
}

element Membro(const element& dono, std::string_view nome) {
    element valor;
    if (!dono.is_object() ||
        dono.get_object().value_unsafe()[nome].get(valor) != simdjson::SUCCESS) {
        throw Erro(nome, "not found");
    }
    return valor;
}

// The DOM keeps a number's value only; the text as published is read from the page itself.
// Rare, so the padded copy the second parser needs is made only here.
std::string TextoDoNumero(std::string_view pagina, const std::string& ponteiro) {
    simdjson::ondemand::parser parser;
    const simdjson::padded_string copia(pagina);
    simdjson::ondemand::document documento;
    std::string_view texto;
    if (parser.iterate(copia).get(documento) != simdjson::SUCCESS ||
        documento.at_pointer(ponteiro).raw_json_token().get(texto) != simdjson::SUCCESS) {
        throw std::runtime_error("Value '" + ponteiro + "' cannot be read as text");
    }
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t' || texto.back() == '\r' ||
                              texto.back() == '\n')) {
        texto.remove_suffix(1);
    }
    return std::string(texto);
}

// Where a value sits in the page, as a JSON pointer, for the text of a number.
struct TLugar {
    std::string_view Pagina;
    std::string Ponteiro;

    TLugar Filho(std::string_view passo) const {
        return {Pagina, Ponteiro + "/" + std::string(passo)};
    }
};

std::optional<std::string> ComoTexto(const element& valor, const TLugar& lugar) {
    switch (valor.type()) {
        case element_type::STRING:
            return std::string(valor.get_string().value_unsafe());
        case element_type::NULL_VALUE:
            return std::string();
        case element_type::BOOL:
            return valor.get_bool().value_unsafe() ? "true" : "false";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return TextoDoNumero(lugar.Pagina, lugar.Ponteiro);
        case element_type::ARRAY:
        case element_type::OBJECT:
            break;
    }
    return std::nullopt;
}

std::string LerTexto(const element& dono, std::string_view nome, const TLugar& lugarDoDono) {
    auto texto = ComoTexto(Membro(dono, nome), lugarDoDono.Filho(nome));
    if (!texto) {
        throw Erro(nome, "cannot be read as text");
    }
    return std::move(*texto);
}

std::optional<std::int64_t> InteiroSimples(std::string_view texto) {
    std::int64_t valor = 0;
    const auto* fim = texto.data() + texto.size();
    const auto [ponteiro, erro] = std::from_chars(texto.data(), fim, valor);
    if (texto.empty() || erro != std::errc() || ponteiro != fim) {
        return std::nullopt;
    }
    return valor;
}

std::int64_t LerTamanho(const element& dono, std::string_view nome) {
    const element valor = Membro(dono, nome);
    std::optional<std::int64_t> tamanho;
    if (valor.is_int64()) {
        tamanho = valor.get_int64().value_unsafe();
    } else if (valor.is_string()) {
        tamanho = InteiroSimples(valor.get_string().value_unsafe());
    }
    if (!tamanho) {
        throw Erro(nome, "is not an integer");
    }
    return *tamanho;
}

simdjson::dom::array LerArray(const element& dono, std::string_view nome) {
    const element valor = Membro(dono, nome);
    if (!valor.is_array()) {
        throw Erro(nome, "is not an array");
    }
    return valor.get_array().value_unsafe();
}

// The digest is an addition to the release list: anything but text reads as absent.
std::string LerDigest(const element& dono) {
    element valor;
    if (dono.is_object() &&
        dono.get_object().value_unsafe()["digest"].get(valor) == simdjson::SUCCESS &&
        valor.is_string()) {
        return std::string(valor.get_string().value_unsafe());
    }
    return {};
}

std::string LerCorpo(const element& release, const TLugar& lugar) {
    element valor;
    if (release.get_object().value_unsafe()["body"].get(valor) != simdjson::SUCCESS) {
        return {};
    }
    return ComoTexto(valor, lugar.Filho("body")).value_or(std::string());
}

std::unique_ptr<TReleaseInfo> LerRelease(const element& release, const TLugar& lugar,
                                         std::string tag) {
    auto info = std::make_unique<TReleaseInfo>();
    info->Body = LerCorpo(release, lugar);
    info->Mode = ModoDaTag(tag);
    info->Tag = std::move(tag);
    std::size_t indice = 0;
    for (const element arquivo : LerArray(release, "assets")) {
        const TLugar lugarDoArquivo = lugar.Filho("assets").Filho(std::to_string(indice++));
        auto asset = std::make_unique<TAssetInfo>();
        asset->Nome = LerTexto(arquivo, "name", lugarDoArquivo);
        asset->Url = LerTexto(arquivo, "browser_download_url", lugarDoArquivo);
        asset->Size = LerTamanho(arquivo, "size");
        asset->Digest = LerDigest(arquivo);
        info->Assets.push_back(std::move(asset));
    }
    return info;
}

}  // namespace

TLeitorDePagina::TLeitorDePagina(std::string versaoAtual, TRegraDoExecutavel ehExecutavel)
    : FVersaoAtual(std::move(versaoAtual)),
      FEhExecutavel(std::move(ehExecutavel)),
      FParser(std::make_unique<simdjson::dom::parser>()) {}

TLeitorDePagina::~TLeitorDePagina() = default;

bool TLeitorDePagina::LerPagina(const std::string& corpo, TCatalogo& catalogo) {
    // Room to grow: pages differ a little in size, and each larger one would otherwise make
    // the parser allocate, and fault in, all of its buffers again. Out of memory, the page
    // ends the list, as it would if parse itself could not allocate.
    if (corpo.size() > FParser->capacity() &&
        FParser->allocate(corpo.size() + corpo.size() / 2) != simdjson::SUCCESS) {
        return false;
    }
    simdjson::dom::array pagina;
    if (FParser->parse(corpo).get_array().get(pagina) != simdjson::SUCCESS) {
        return false;
    }
    if (pagina.size() == 0) {
        return false;
    }
    std::size_t indice = 0;
    for (const element release : pagina) {
        const TLugar lugar{corpo, "/" + std::to_string(indice++)};
        std::string tag = LerTexto(release, "tag_name", lugar);
        if (!EhBuildDoGerenciador(tag)) {
            catalogo.Adicionar(LerRelease(release, lugar, std::move(tag)));
            continue;
        }
        if (FBuildNova || CompararVersoes(ExtrairVersaoDaTag(tag), FVersaoAtual) <= 0) {
            continue;
        }
        std::size_t arquivoAtual = 0;
        for (const element arquivo : LerArray(release, "assets")) {
            const TLugar lugarDoArquivo =
                lugar.Filho("assets").Filho(std::to_string(arquivoAtual++));
            if (FEhExecutavel(MinusculasAscii(LerTexto(arquivo, "name", lugarDoArquivo)))) {
                FBuildNova = TBuildDoGerenciador{
                    LerTexto(arquivo, "browser_download_url", lugarDoArquivo), LerDigest(arquivo)};
                break;
            }
        }
    }
    return true;
}
