#include "TLeitorDePagina.h"

#include "RegrasDeVersao.h"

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

std::optional<std::string> ComoTexto(const element& valor) {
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
            return simdjson::to_string(valor);
        case element_type::ARRAY:
        case element_type::OBJECT:
            break;
    }
    return std::nullopt;
}

std::string LerTexto(const element& dono, std::string_view nome) {
    auto texto = ComoTexto(Membro(dono, nome));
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

std::string LerCorpo(const element& release) {
    element valor;
    if (release.get_object().value_unsafe()["body"].get(valor) != simdjson::SUCCESS) {
        return {};
    }
    return ComoTexto(valor).value_or(std::string());
}

std::unique_ptr<TReleaseInfo> LerRelease(const element& release, std::string tag) {
    auto info = std::make_unique<TReleaseInfo>();
    info->Body = LerCorpo(release);
    info->Mode = ModoDaTag(tag);
    info->Tag = std::move(tag);
    for (const element arquivo : LerArray(release, "assets")) {
        auto asset = std::make_unique<TAssetInfo>();
        asset->Nome = LerTexto(arquivo, "name");
        asset->Url = LerTexto(arquivo, "browser_download_url");
        asset->Size = LerTamanho(arquivo, "size");
        asset->Digest = LerDigest(arquivo);
        info->Assets.push_back(std::move(asset));
    }
    return info;
}

}  // namespace

TLeitorDePagina::TLeitorDePagina(std::string versaoAtual, TRegraDoExecutavel ehExecutavel)
    : FVersaoAtual(std::move(versaoAtual)), FEhExecutavel(std::move(ehExecutavel)) {}

bool TLeitorDePagina::LerPagina(std::string_view corpo, TCatalogo& catalogo) {
    simdjson::dom::parser parser;
    const simdjson::padded_string texto(corpo);
    simdjson::dom::array pagina;
    if (parser.parse(texto).get_array().get(pagina) != simdjson::SUCCESS) {
        return false;
    }
    if (pagina.size() == 0) {
        return false;
    }
    for (const element release : pagina) {
        std::string tag = LerTexto(release, "tag_name");
        if (!EhBuildDoGerenciador(tag)) {
            catalogo.Adicionar(LerRelease(release, std::move(tag)));
            continue;
        }
        if (FBuildNova || CompararVersoes(ExtrairVersaoDaTag(tag), FVersaoAtual) <= 0) {
            continue;
        }
        for (const element arquivo : LerArray(release, "assets")) {
            if (FEhExecutavel(MinusculasAscii(LerTexto(arquivo, "name")))) {
                FBuildNova = TBuildDoGerenciador{LerTexto(arquivo, "browser_download_url"),
                                                 LerDigest(arquivo)};
                break;
            }
        }
    }
    return true;
}
