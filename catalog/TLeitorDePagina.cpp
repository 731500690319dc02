#include "catalog/TLeitorDePagina.h"

#include "catalog/RegrasDeVersao.h"

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The reader keeps one, so its buffers, sized by the first page, serve the next ones warm.
struct TParserDaPagina {
    simdjson::ondemand::parser Parser;
};

namespace {

using simdjson::ondemand::json_type;
using simdjson::ondemand::value;

// JSON that is not well formed anywhere on the page: the page ends the list and adds nothing.
struct TPaginaMalformada {};

void Exigir(simdjson::error_code erro) {
    if (erro != simdjson::SUCCESS) {
        throw TPaginaMalformada{};
    }
}

template <typename T>
T Obter(simdjson::simdjson_result<T>&& resultado) {
    T valor;
    Exigir(std::move(resultado).get(valor));
    return valor;
}

// simdjson's own default: anything nested deeper is refused as malformed.
constexpr int kProfundidadeMaxima = 1024;

std::runtime_error Erro(std::string_view nome, std::string_view problema) {
    return std::runtime_error("Value '" + std::string(nome) + "' " + std::string(problema));
}

std::string_view SemBrancosNoFim(std::string_view texto) {
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t' || texto.back() == '\r' ||
                              texto.back() == '\n')) {
        texto.remove_suffix(1);
    }
    return texto;
}

// What one member of a release or of a file held, read as the catalogue needs it.
struct TMembro {
    bool Presente = false;
    std::optional<std::string> Texto;  // empty when it cannot be read as text
};

struct TArquivoLido {
    TMembro Nome;
    TMembro Url;
    bool TemTamanho = false;
    std::optional<std::int64_t> Tamanho;
    std::string Digest;
};

struct TReleaseLida {
    TMembro Tag;
    std::string Corpo;
    bool TemArquivos = false;
    bool ArquivosEmArray = false;
    std::vector<TArquivoLido> Arquivos;
};

// On-Demand checks only what is read, so every value of the page is read: skipped ones too,
// or a page broken where nothing is used would be taken for a good one.
class TLeituraDaPagina {
public:
    explicit TLeituraDaPagina(simdjson::ondemand::parser& parser) : FParser(parser) {}

    // Into release, whose list of files keeps its room from one release to the next.
    void Release(value valor, TReleaseLida& release) {
        release.Tag = {};
        release.Corpo.clear();
        release.TemArquivos = false;
        release.ArquivosEmArray = false;
        release.Arquivos.clear();
        if (Obter(valor.type()) != json_type::object) {
            Validar(valor, 2);
            return;
        }
        bool temCorpo = false;
        for (auto campo : Obter(valor.get_object())) {
            const std::string_view chave = Obter(campo.unescaped_key());
            value membro = Obter(campo.value());
            if (chave == "tag_name" && !release.Tag.Presente) {
                release.Tag = {true, Texto(membro, 3)};
            } else if (chave == "body" && !temCorpo) {
                temCorpo = true;
                release.Corpo = Texto(membro, 3).value_or(std::string());
            } else if (chave == "assets" && !release.TemArquivos) {
                release.TemArquivos = true;
                release.ArquivosEmArray = Obter(membro.type()) == json_type::array;
                if (!release.ArquivosEmArray) {
                    Validar(membro, 3);
                    continue;
                }
                for (auto item : Obter(membro.get_array())) {
                    release.Arquivos.push_back(Arquivo(Obter(std::move(item))));
                }
            } else {
                Validar(membro, 3);
            }
        }
    }

    void Validar(value valor, int profundidade) {
        if (profundidade > kProfundidadeMaxima) {
            throw TPaginaMalformada{};
        }
        switch (Obter(valor.type())) {
            case json_type::array:
                for (auto item : Obter(valor.get_array())) {
                    Validar(Obter(std::move(item)), profundidade + 1);
                }
                break;
            case json_type::object:
                for (auto campo : Obter(valor.get_object())) {
                    Obter(campo.unescaped_key());
                    Validar(Obter(campo.value()), profundidade + 1);
                }
                break;
            case json_type::string:
                // Undone into the parser's own buffer, which checks the escapes.
                Obter(valor.get_string());
                break;
            case json_type::number:
                Obter(valor.get_number());
                break;
            case json_type::boolean:
                Obter(valor.get_bool());
                break;
            case json_type::null:
                if (!Obter(valor.is_null())) {
                    throw TPaginaMalformada{};
                }
                break;
        }
    }

private:
    TArquivoLido Arquivo(value valor) {
        TArquivoLido arquivo;
        if (Obter(valor.type()) != json_type::object) {
            Validar(valor, 4);
            return arquivo;
        }
        bool temDigest = false;
        for (auto campo : Obter(valor.get_object())) {
            const std::string_view chave = Obter(campo.unescaped_key());
            value membro = Obter(campo.value());
            if (chave == "name" && !arquivo.Nome.Presente) {
                arquivo.Nome = {true, Texto(membro, 5)};
            } else if (chave == "browser_download_url" && !arquivo.Url.Presente) {
                arquivo.Url = {true, Texto(membro, 5)};
            } else if (chave == "size" && !arquivo.TemTamanho) {
                arquivo.TemTamanho = true;
                arquivo.Tamanho = Tamanho(membro);
            } else if (chave == "digest" && !temDigest) {
                // An addition to the release list: anything but text reads as absent.
                temDigest = true;
                if (Obter(membro.type()) == json_type::string) {
                    Cadeia(membro, arquivo.Digest);
                } else {
                    Validar(membro, 5);
                }
            } else {
                Validar(membro, 5);
            }
        }
        return arquivo;
    }

    // A string's text, undone straight into destino rather than the parser's buffer, so the
    // page and the releases are all that reading holds.
    void Cadeia(value valor, std::string& destino) {
        const std::string_view token = SemBrancosNoFim(valor.raw_json_token());
        const auto bruto = Obter(valor.get_raw_json_string());
        if (token.size() < 2 || token.back() != '"') {
            throw TPaginaMalformada{};
        }
        const std::string_view conteudo = token.substr(1, token.size() - 2);
        if (conteudo.find('\\') == std::string_view::npos) {
            destino.assign(conteudo);
            return;
        }
        destino.resize(conteudo.size() + simdjson::SIMDJSON_PADDING);
        auto* fim = reinterpret_cast<std::uint8_t*>(destino.data());
        destino.resize(Obter(FParser.unescape(bruto, fim)).size());
    }

    // Text as published: a number keeps the digits it was written with.
    std::optional<std::string> Texto(value valor, int profundidade) {
        switch (Obter(valor.type())) {
            case json_type::string: {
                std::string texto;
                Cadeia(valor, texto);
                return texto;
            }
            case json_type::number: {
                const std::string_view token = SemBrancosNoFim(valor.raw_json_token());
                Obter(valor.get_number());
                return std::string(token);
            }
            case json_type::boolean:
                return Obter(valor.get_bool()) ? "true" : "false";
            case json_type::null:
                Validar(valor, profundidade);
                return std::string();
            case json_type::array:
            case json_type::object:
                break;
        }
        Validar(valor, profundidade);
        return std::nullopt;
    }

    std::optional<std::int64_t> Tamanho(value valor) {
        switch (Obter(valor.type())) {
            case json_type::number: {
                const auto numero = Obter(valor.get_number());
                if (numero.is_int64()) {
                    return numero.get_int64();
                }
                return std::nullopt;
            }
            case json_type::string: {
                std::string texto;
                Cadeia(valor, texto);
                return LerInteiro<std::int64_t>(texto);
            }
            default:
                Validar(valor, 5);
                return std::nullopt;
        }
    }

    simdjson::ondemand::parser& FParser;
};

std::string TextoExigido(TMembro membro, std::string_view nome) {
    if (!membro.Presente) {
        throw Erro(nome, "not found");
    }
    if (!membro.Texto) {
        throw Erro(nome, "cannot be read as text");
    }
    return std::move(*membro.Texto);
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
                asset->UrlDaAssinatura = std::move(assets[i]->Url);
                juntada[i] = true;
                break;
            }
        }
    }
    std::size_t ficam = 0;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!juntada[i]) {
            assets[ficam++] = std::move(assets[i]);
        }
    }
    assets.resize(ficam);
}

// Throws for the first member the catalogue needs and cannot read, in the order they are used.
std::unique_ptr<TReleaseInfo> Construir(TReleaseLida& lida, std::string tag) {
    if (!lida.TemArquivos) {
        throw Erro("assets", "not found");
    }
    if (!lida.ArquivosEmArray) {
        throw Erro("assets", "is not an array");
    }
    auto info = std::make_unique<TReleaseInfo>();
    info->Body = std::move(lida.Corpo);
    info->Mode = ModoDaTag(tag);
    info->Tag = std::move(tag);
    info->Assets.reserve(lida.Arquivos.size());
    for (TArquivoLido& arquivo : lida.Arquivos) {
        auto asset = std::make_unique<TAssetInfo>();
        asset->Nome = TextoExigido(std::move(arquivo.Nome), "name");
        asset->Url = TextoExigido(std::move(arquivo.Url), "browser_download_url");
        if (!arquivo.TemTamanho) {
            throw Erro("size", "not found");
        }
        if (!arquivo.Tamanho) {
            throw Erro("size", "is not an integer");
        }
        asset->Size = *arquivo.Tamanho;
        asset->Digest = std::move(arquivo.Digest);
        asset->Tag = info->Tag;
        info->Assets.push_back(std::move(asset));
    }
    JuntarAssinaturas(info->Assets);
    return info;
}

}  // namespace

TLeitorDePagina::TLeitorDePagina(std::string versaoAtual, TRegraDoExecutavel ehExecutavel)
    : FVersaoAtual(std::move(versaoAtual)),
      FEhExecutavel(std::move(ehExecutavel)),
      FParser(std::make_unique<TParserDaPagina>()) {}

TLeitorDePagina::~TLeitorDePagina() = default;

bool TLeitorDePagina::LerPagina(std::string corpo, TCatalogo& catalogo) {
    if (FOuvinte) {
        FOuvinte(corpo);
    }
    // The parser reads a little past the end; a page received with that room is read in place.
    if (corpo.capacity() - corpo.size() < simdjson::SIMDJSON_PADDING) {
        corpo.reserve(corpo.size() + simdjson::SIMDJSON_PADDING);
    }
    // Room to grow: pages differ a little in size, and each larger one would otherwise make
    // the parser allocate, and fault in, its buffers again. Out of memory, the page ends the
    // list, as it would if iterate itself could not allocate.
    simdjson::ondemand::parser& parser = FParser->Parser;
    if (corpo.size() > parser.capacity() &&
        parser.allocate(corpo.size() + corpo.size() / 2) != simdjson::SUCCESS) {
        return false;
    }

    // Nothing reaches the catalogue before the whole page has been read: releases, their tags
    // and the manager build wait here.
    std::vector<std::unique_ptr<TReleaseInfo>> releases;
    std::vector<std::string> tagsDaPagina;
    std::optional<TBuildDoGerenciador> buildNova = FBuildNova;
    std::optional<std::runtime_error> erro;
    try {
        auto documento = Obter(parser.iterate(
            simdjson::padded_string_view(corpo.data(), corpo.size(), corpo.capacity())));
        TLeituraDaPagina leitura(parser);
        TReleaseLida lida;
        for (auto item : Obter(documento.get_array())) {
            value valor = Obter(std::move(item));
            // After a failing release the rest is only checked: a broken page still adds nothing.
            if (erro) {
                leitura.Validar(valor, 2);
                continue;
            }
            leitura.Release(valor, lida);
            try {
                std::string tag = TextoExigido(std::move(lida.Tag), "tag_name");
                // A server that ignores the page number sends the same releases again.
                if (FTagsVistas.contains(tag)) {
                    continue;
                }
                tagsDaPagina.push_back(tag);
                if (!EhBuildDoGerenciador(tag)) {
                    releases.push_back(Construir(lida, std::move(tag)));
                    continue;
                }
                // The newest build with a program is offered, wherever the list puts it.
                const std::string versao = ExtrairVersaoDaTag(tag);
                if (CompararVersoes(versao, FVersaoAtual) <= 0 ||
                    (buildNova &&
                     CompararVersoes(versao, ExtrairVersaoDaTag(buildNova->Tag)) <= 0)) {
                    continue;
                }
                const auto build = Construir(lida, tag);
                for (const auto& arquivo : build->Assets) {
                    if (FEhExecutavel(MinusculasAscii(arquivo->Nome))) {
                        buildNova =
                            TBuildDoGerenciador{arquivo->Url, arquivo->Nome, arquivo->Digest, tag,
                                                arquivo->UrlDaAssinatura};
                        break;
                    }
                }
            } catch (const std::runtime_error& e) {
                erro = e;
            }
        }
        // Anything after the list, or a list that never closed.
        if (documento.current_location().error() != simdjson::OUT_OF_BOUNDS) {
            return false;
        }
    } catch (const TPaginaMalformada&) {
        return false;
    }
    if (tagsDaPagina.empty() && !erro) {
        return false;
    }
    // Releases read before a failing one stay, as the listing reports its failure with them.
    for (auto& release : releases) {
        catalogo.Adicionar(std::move(release));
    }
    FBuildNova = std::move(buildNova);
    if (erro) {
        throw *erro;
    }
    FTagsVistas.insert(tagsDaPagina.begin(), tagsDaPagina.end());
    return true;
}
