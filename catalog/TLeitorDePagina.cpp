#include "catalog/TLeitorDePagina.h"

#include "catalog/RegrasDeVersao.h"

#include <simdjson.h>

#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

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

std::string_view SemBrancosNoFim(std::string_view texto) {
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t' || texto.back() == '\r' ||
                              texto.back() == '\n')) {
        texto.remove_suffix(1);
    }
    return texto;
}

// A JSON pointer one step below ponteiro.
std::string Abaixo(std::string ponteiro, std::string_view passo) {
    ponteiro += '/';
    ponteiro += passo;
    return ponteiro;
}

// The DOM keeps a number's value only, so the text as published is read from the page itself:
// in one pass over the members read as text, made the first time a number is met there.
class TTextosDosNumeros {
public:
    explicit TTextosDosNumeros(std::string_view pagina) : FPagina(pagina) {}

    std::string Texto(const std::string& ponteiro) {
        if (!FTextos) {
            FTextos.emplace();
            Indexar();
        }
        const auto texto = FTextos->find(ponteiro);
        if (texto == FTextos->end()) {
            throw std::runtime_error("Value '" + ponteiro + "' cannot be read as text");
        }
        return texto->second;
    }

private:
    using TValor = simdjson::ondemand::value;

    // The first of duplicate members counts, as in the DOM.
    void Guardar(const std::string& ponteiro, TValor valor) {
        simdjson::ondemand::json_type tipo;
        if (valor.type().get(tipo) == simdjson::SUCCESS &&
            tipo == simdjson::ondemand::json_type::number) {
            FTextos->emplace(ponteiro, SemBrancosNoFim(valor.raw_json_token()));
        }
    }

    template <typename TAoMembro>
    static simdjson::error_code PorMembro(TValor valor, TAoMembro aoMembro) {
        simdjson::ondemand::object objeto;
        if (auto erro = valor.get_object().get(objeto)) {
            return erro;
        }
        for (auto campo : objeto) {
            std::string_view chave;
            if (auto erro = campo.unescaped_key().get(chave)) {
                return erro;
            }
            aoMembro(chave, campo.value());
        }
        return simdjson::SUCCESS;
    }

    // Rare, so the padded copy the second parser needs is made only here.
    void Indexar() {
        const simdjson::padded_string copia(FPagina);
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document documento;
        simdjson::ondemand::array releases;
        if (parser.iterate(copia).get(documento) != simdjson::SUCCESS ||
            documento.get_array().get(releases) != simdjson::SUCCESS) {
            return;
        }
        std::size_t indice = 0;
        for (auto release : releases) {
            const std::string lugar = Abaixo("", std::to_string(indice++));
            TValor valor;
            if (release.get(valor) != simdjson::SUCCESS) {
                return;
            }
            PorMembro(valor, [&](std::string_view chave, TValor membro) {
                if (chave == "tag_name" || chave == "body") {
                    Guardar(Abaixo(lugar, chave), membro);
                } else if (chave == "assets") {
                    IndexarArquivos(Abaixo(lugar, "assets"), membro);
                }
            });
        }
    }

    void IndexarArquivos(const std::string& lugar, TValor valor) {
        simdjson::ondemand::array arquivos;
        if (valor.get_array().get(arquivos) != simdjson::SUCCESS) {
            return;
        }
        std::size_t indice = 0;
        for (auto arquivo : arquivos) {
            const std::string lugarDoArquivo = Abaixo(lugar, std::to_string(indice++));
            TValor membros;
            if (arquivo.get(membros) != simdjson::SUCCESS) {
                return;
            }
            PorMembro(membros, [&](std::string_view chave, TValor membro) {
                if (chave == "name" || chave == "browser_download_url") {
                    Guardar(Abaixo(lugarDoArquivo, chave), membro);
                }
            });
        }
    }

    std::string_view FPagina;
    std::optional<std::unordered_map<std::string, std::string>> FTextos;
};

// Where a value sits in the page, as a JSON pointer, for the text of a number.
struct TLugar {
    TTextosDosNumeros& Numeros;
    std::string Ponteiro;

    TLugar Filho(std::string_view passo) const { return {Numeros, Abaixo(Ponteiro, passo)}; }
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
            return lugar.Numeros.Texto(lugar.Ponteiro);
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

std::int64_t LerTamanho(const element& dono, std::string_view nome) {
    const element valor = Membro(dono, nome);
    std::optional<std::int64_t> tamanho;
    if (valor.is_int64()) {
        tamanho = valor.get_int64().value_unsafe();
    } else if (valor.is_string()) {
        tamanho = LerInteiro<std::int64_t>(valor.get_string().value_unsafe());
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

constexpr std::string_view kExtensaoDaAssinatura = ".minisig";

// A signature travels with the file it signs, not as a file of its own to download or tick.
void JuntarAssinaturas(std::vector<std::unique_ptr<TAssetInfo>>& assets) {
    std::vector<bool> juntada(assets.size(), false);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const std::string& nome = assets[i]->Nome;
        if (!nome.ends_with(kExtensaoDaAssinatura)) {
            continue;
        }
        const std::string_view assinado =
            std::string_view(nome).substr(0, nome.size() - kExtensaoDaAssinatura.size());
        for (const auto& asset : assets) {
            if (asset->Nome == assinado) {
                asset->UrlDaAssinatura = assets[i]->Url;
                juntada[i] = true;
                break;
            }
        }
    }
    std::vector<std::unique_ptr<TAssetInfo>> arquivos;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!juntada[i]) {
            arquivos.push_back(std::move(assets[i]));
        }
    }
    assets = std::move(arquivos);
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
    JuntarAssinaturas(info->Assets);
    return info;
}

bool EhNumero(const element& valor) {
    return valor.is_int64() || valor.is_uint64() || valor.is_double();
}

// Whether a member read as text holds a number, whose text only the page itself has.
bool TemNumeroComoTexto(const simdjson::dom::array& pagina) {
    object release;
    object arquivo;
    simdjson::dom::array arquivos;
    for (const element elemento : pagina) {
        if (elemento.get(release) != simdjson::SUCCESS) {
            continue;
        }
        for (const auto [chave, valor] : release) {
            if ((chave == "tag_name" || chave == "body") && EhNumero(valor)) {
                return true;
            }
            if (chave != "assets" || valor.get(arquivos) != simdjson::SUCCESS) {
                continue;
            }
            for (const element item : arquivos) {
                if (item.get(arquivo) != simdjson::SUCCESS) {
                    continue;
                }
                for (const auto [nome, membro] : arquivo) {
                    if ((nome == "name" || nome == "browser_download_url") && EhNumero(membro)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace

TLeitorDePagina::TLeitorDePagina(std::string versaoAtual, TRegraDoExecutavel ehExecutavel)
    : FVersaoAtual(std::move(versaoAtual)),
      FEhExecutavel(std::move(ehExecutavel)),
      FParser(std::make_unique<simdjson::dom::parser>()) {}

TLeitorDePagina::~TLeitorDePagina() = default;

bool TLeitorDePagina::LerPagina(std::string corpo, TCatalogo& catalogo) {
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
    // The DOM holds its own copy of every text, so the page can go before the releases copy
    // them again: the peak stays near twice the page.
    if (!TemNumeroComoTexto(pagina)) {
        std::string().swap(corpo);
    }
    TTextosDosNumeros numeros(corpo);
    std::size_t indice = 0;
    std::vector<std::string> tagsDaPagina;
    for (const element release : pagina) {
        const TLugar lugar{numeros, Abaixo("", std::to_string(indice++))};
        std::string tag = LerTexto(release, "tag_name", lugar);
        // A server that ignores the page number sends the same releases again.
        if (FTagsVistas.contains(tag)) {
            continue;
        }
        tagsDaPagina.push_back(tag);
        if (!EhBuildDoGerenciador(tag)) {
            catalogo.Adicionar(LerRelease(release, lugar, std::move(tag)));
            continue;
        }
        if (FBuildNova || CompararVersoes(ExtrairVersaoDaTag(tag), FVersaoAtual) <= 0) {
            continue;
        }
        const auto build = LerRelease(release, lugar, tag);
        for (const auto& arquivo : build->Assets) {
            if (FEhExecutavel(MinusculasAscii(arquivo->Nome))) {
                FBuildNova = TBuildDoGerenciador{arquivo->Url, arquivo->Nome, arquivo->Digest, tag,
                                                 arquivo->UrlDaAssinatura};
                break;
            }
        }
    }
    FTagsVistas.insert(tagsDaPagina.begin(), tagsDaPagina.end());
    return !tagsDaPagina.empty();
}
