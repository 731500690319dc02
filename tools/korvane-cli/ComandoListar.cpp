#include "tools/korvane-cli/ComandoListar.h"

#include "catalog/ListarVersoesGitHub.h"
#include "catalog/RegrasDeVersao.h"
#include "catalog/TextoJson.h"
#include "net/THttpClient.h"
#include "platform/ProxyDoSistema.h"
#include "platform/SistemaAlvo.h"
#include "platform/TConfiguracao.h"
#include "platform/VersaoAtual.h"

#include <cstdio>
#include <iostream>
#include <optional>

namespace {

struct TOpcoes {
    TParametrosListagem Listagem;
    bool Json = false;
};

// Collects the results the window would show; messages go to stderr as the window words them.
class TResultadoCli : public TListagemEventos {
public:
    void ErroDePagina(const std::string& mensagem, bool limiteAtingido) override {
        std::cerr << mensagem << '\n';
        FErroDePagina = mensagem;
        FLimiteAtingido = limiteAtingido;
    }
    void NovaVersao(const TBuildDoGerenciador& build) override { FAtualizacao = build.Url; }
    void CatalogoPronto(std::unique_ptr<TCatalogo> catalogo) override {
        FCatalogo = std::move(catalogo);
    }
    void Falha(const std::string& mensagem, std::unique_ptr<TCatalogo>) override {
        std::cerr << mensagem << '\n';
    }

    const TCatalogo* Catalogo() const { return FCatalogo.get(); }
    const std::optional<std::string>& Atualizacao() const { return FAtualizacao; }
    const std::optional<std::string>& ErroDePaginaVisto() const { return FErroDePagina; }
    bool LimiteAtingido() const { return FLimiteAtingido; }

private:
    std::unique_ptr<TCatalogo> FCatalogo;
    std::optional<std::string> FAtualizacao;
    std::optional<std::string> FErroDePagina;
    bool FLimiteAtingido = false;
};

std::string TextoOuNulo(const std::optional<std::string>& texto) {
    return texto ? TextoJson(*texto) : "null";
}

void ImprimirJson(const TResultadoCli& resultado) {
    std::string saida = "{\"releases\":[";
    bool primeira = true;
    for (const auto& release : *resultado.Catalogo()) {
        saida += primeira ? "" : ",";
        primeira = false;
        saida += "{\"tag\":" + TextoJson(release->Tag) +
                 ",\"mode\":" + TextoJson(NomeDoModo(release->Mode)) +
                 ",\"version\":" + TextoJson(ExtrairVersaoDaTag(release->Tag)) +
                 ",\"body\":" + TextoJson(release->Body) + ",\"assets\":[";
        for (std::size_t i = 0; i < release->Assets.size(); ++i) {
            const TAssetInfo& asset = *release->Assets[i];
            saida += (i ? "," : "") + std::string("{\"name\":") + TextoJson(asset.Nome) +
                     ",\"url\":" + TextoJson(asset.Url) +
                     ",\"size\":" + std::to_string(asset.Size) +
                     ",\"digest\":" + TextoJson(asset.Digest) + "}";
        }
        saida += "]}";
    }
    saida += "],\"update\":" + TextoOuNulo(resultado.Atualizacao()) +
             ",\"pageError\":" + TextoOuNulo(resultado.ErroDePaginaVisto()) + "}";
    std::cout << saida << '\n';
}

void ImprimirTabela(const TResultadoCli& resultado) {
    // Written out whole: printf pads by bytes and "Ã" takes two.
    std::printf("MODO            TAG                          VERSÃO         ARQUIVOS\n");
    for (const auto& release : *resultado.Catalogo()) {
        std::printf("%-15s %-28s %-14s %zu\n", std::string(NomeDoModo(release->Mode)).c_str(),
                    release->Tag.c_str(), ExtrairVersaoDaTag(release->Tag).c_str(),
                    release->Assets.size());
        for (const auto& asset : release->Assets) {
            std::printf("    %-52s %12lld bytes\n", asset->Nome.c_str(),
                        static_cast<long long>(asset->Size));
        }
    }
    if (resultado.Atualizacao()) {
        std::printf("\nNova versão do Korvane: %s\n", resultado.Atualizacao()->c_str());
    }
}

std::optional<TOpcoes> LerOpcoes(const std::vector<std::string>& argumentos,
                                 const TConfiguracao& config) {
    TOpcoes opcoes;
    opcoes.Listagem.ApiUrl = config.ApiUrl;
    opcoes.Listagem.VersaoAtual = ObterVersaoAtual();
    TSistemaAlvo alvo = SistemaAtual();
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcao = argumentos[i];
        if (opcao == "--json") {
            opcoes.Json = true;
            continue;
        }
        if (i + 1 >= argumentos.size()) {
            return std::nullopt;
        }
        const std::string& valor = argumentos[++i];
        if (opcao == "--api-url") {
            opcoes.Listagem.ApiUrl = valor;
        } else if (opcao == "--current-version") {
            opcoes.Listagem.VersaoAtual = valor;
        } else if (opcao == "--target" && SistemaPorNome(valor)) {
            alvo = *SistemaPorNome(valor);
        } else {
            return std::nullopt;
        }
    }
    opcoes.Listagem.EhExecutavel = [alvo](std::string_view nome) {
        return EhProgramaDoGerenciador(alvo, nome);
    };
    return opcoes;
}

}  // namespace

int ComandoListar(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoes(argumentos, config);
    if (!opcoes) {
        std::cerr << "uso: korvane-cli list [--api-url URL] [--current-version X.Y.Z.W] "
                     "[--target windows|linux] [--json]\n";
        return 2;
    }
    THttpClient client(THttpConfig{"Korvane-Updater", config.TempoLimiteHttp,
                                   config.TempoLimiteHttp, config.TokenDaApi,
                                   opcoes->Listagem.ApiUrl, EscolhedorDeProxyDoSistema()});
    TResultadoCli resultado;
    ListarVersoesGitHub(client, opcoes->Listagem, resultado);
    if (resultado.Catalogo() == nullptr) {
        return 1;
    }
    opcoes->Json ? ImprimirJson(resultado) : ImprimirTabela(resultado);
    // The list is cut short and a script should know; other page errors keep their exit 0.
    return resultado.LimiteAtingido() ? 1 : 0;
}
