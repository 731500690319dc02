#include "tools/korvane-cli/ComandoStatus.h"

#include "catalog/RegrasDeVersao.h"
#include "catalog/TAppMode.h"
#include "catalog/TextoJson.h"
#include "install/Caminhos.h"
#include "install/CopiasNaPasta.h"
#include "install/VersaoInstalada.h"
#include "platform/Pastas.h"
#include "platform/TConfiguracao.h"
#include "platform/VersaoAtual.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/RecuperarPastaDoComando.h"
#include "tools/korvane-cli/ReleaseEscolhida.h"
#include "tools/korvane-cli/TextoParaTerminal.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <vector>

namespace {

struct TExecutavelNaPasta {
    TExecutavelPrincipal Executavel;
    std::optional<std::uintmax_t> Tamanho;  // none: not there
    std::optional<std::string> Versao;
    std::vector<TCopiaEncontrada> Copias;
    std::vector<std::optional<std::string>> VersoesDasCopias;  // one for each of Copias
};

struct TStatus {
    std::filesystem::path Pasta;
    std::vector<TExecutavelNaPasta> Executaveis;
    std::vector<std::optional<std::string>> Novas;  // newest tag of each mode, in table order
    // Whether Novas is newer than the mode's executable; none where that cannot be told.
    std::vector<std::optional<bool>> Atualizacoes;
    std::optional<std::string> ErroDaListagem;
};

TStatus LerStatus(const std::filesystem::path& pasta, const std::string& apiUrl,
                  const TConfiguracao& config) {
    const auto modos = TabelaDeModos();
    TStatus status{pasta,
                   {},
                   std::vector<std::optional<std::string>>(modos.size()),
                   std::vector<std::optional<bool>>(modos.size()),
                   {}};
    for (const TDefinicaoDoModo& modo : modos) {
        if (!modo.Executavel) {
            continue;
        }
        TExecutavelNaPasta item{*ExecutavelDoModo(modo.Modo), {}, {}, {}, {}};
        const auto caminho = pasta / item.Executavel.Nome;
        std::error_code erro;
        if (const auto tamanho = std::filesystem::file_size(caminho, erro); !erro) {
            item.Tamanho = tamanho;
            item.Versao = VersaoDoArquivo(caminho);
        }
        item.Copias = ListarCopiasDeSeguranca(pasta, item.Executavel);
        for (const auto& copia : item.Copias) {
            item.VersoesDasCopias.push_back(VersaoDoArquivo(pasta / CaminhoDeUtf8(copia.Nome)));
        }
        status.Executaveis.push_back(std::move(item));
    }
    try {
        const auto catalogo = ListarCatalogo(apiUrl, config);
        for (std::size_t i = 0; i < modos.size(); ++i) {
            for (const auto& release : *catalogo) {  // newest first
                if (release->Mode == modos[i].Modo) {
                    status.Novas[i] = release->Tag;
                    const auto diferenca =
                        CompararComAInstalada(release->Tag, VersaoInstalada(pasta, modos[i].Modo));
                    if (diferenca) {
                        status.Atualizacoes[i] = *diferenca > 0;
                    }
                    break;
                }
            }
        }
    } catch (const std::exception& erro) {
        EscreverLinha(std::cerr, erro.what());
        status.ErroDaListagem = erro.what();
    }
    return status;
}

std::string TextoOuNulo(const std::optional<std::string>& texto) {
    return texto ? TextoJson(*texto) : "null";
}

void ImprimirJson(const TStatus& status) {
    std::cout << "{\"folder\":" << TextoJson(Utf8DeCaminho(status.Pasta)) << ",\"executables\":[";
    bool primeiro = true;
    for (const auto& item : status.Executaveis) {
        std::cout << (primeiro ? "" : ",") << "{\"name\":" << TextoJson(item.Executavel.Nome)
                  << ",\"present\":" << (item.Tamanho ? "true" : "false")
                  << ",\"size\":" << (item.Tamanho ? std::to_string(*item.Tamanho) : "null")
                  << ",\"version\":" << TextoOuNulo(item.Versao) << "}";
        primeiro = false;
    }
    std::cout << "],\"backups\":[";
    primeiro = true;
    for (const auto& item : status.Executaveis) {
        for (std::size_t i = 0; i < item.Copias.size(); ++i) {
            const auto& copia = item.Copias[i];
            std::cout << (primeiro ? "" : ",") << "{\"name\":" << TextoJson(copia.Nome)
                      << ",\"of\":" << TextoJson(item.Executavel.Nome)
                      << ",\"date\":" << TextoJson(copia.Data) << ",\"size\":" << copia.Tamanho
                      << ",\"version\":" << TextoOuNulo(item.VersoesDasCopias[i]) << "}";
            primeiro = false;
        }
    }
    std::cout << "],\"latest\":{";
    for (std::size_t i = 0; i < status.Novas.size(); ++i) {
        std::cout << (i ? "," : "") << TextoJson(TabelaDeModos()[i].Nome) << ":"
                  << TextoOuNulo(status.Novas[i]);
    }
    std::cout << "},\"update\":{";
    for (std::size_t i = 0; i < status.Atualizacoes.size(); ++i) {
        const auto& atualizacao = status.Atualizacoes[i];
        std::cout << (i ? "," : "") << TextoJson(TabelaDeModos()[i].Nome) << ":"
                  << (!atualizacao   ? "null"
                      : *atualizacao ? "true"
                                     : "false");
    }
    std::cout << "},\"listingError\":" << TextoOuNulo(status.ErroDaListagem) << "}\n";
}

void ImprimirTexto(const TStatus& status) {
    std::printf("Pasta: %s\n", TextoParaTerminal(Utf8DeCaminho(status.Pasta)).c_str());
    for (const auto& item : status.Executaveis) {
        const std::string estado = !item.Tamanho
                                       ? "ausente"
                                       : std::to_string(*item.Tamanho) + " bytes" +
                                             (item.Versao ? ", versão " + *item.Versao : "");
        std::printf("%-12s %s\n", item.Executavel.Nome.c_str(), estado.c_str());
    }
    std::printf("\nCópias de segurança:\n");
    bool alguma = false;
    for (const auto& item : status.Executaveis) {
        for (std::size_t i = 0; i < item.Copias.size(); ++i) {
            const auto& copia = item.Copias[i];
            const auto& versao = item.VersoesDasCopias[i];
            std::printf("    %-30s %s %12ju bytes%s\n", copia.Nome.c_str(), copia.Data.c_str(),
                        copia.Tamanho, versao ? (", versão " + *versao).c_str() : "");
            alguma = true;
        }
    }
    if (!alguma) {
        std::printf("    nenhuma\n");
    }
    std::printf("\nVersões mais novas:\n");
    for (std::size_t i = 0; i < status.Novas.size(); ++i) {
        std::printf("    %-14s %s%s\n", std::string(TabelaDeModos()[i].Nome).c_str(),
                    status.Novas[i] ? TextoParaTerminal(*status.Novas[i]).c_str() : "-",
                    status.Atualizacoes[i].value_or(false) ? " (mais nova que a instalada)" : "");
    }
}

}  // namespace

int ComandoStatus(const std::vector<std::string>& argumentos) {
    TConfiguracao config = LerConfiguracao();
    std::filesystem::path pasta;
    std::string apiUrl = config.ApiUrl;
    bool json = false;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcao = argumentos[i];
        if (opcao == "--json") {
            json = true;
        } else if (opcao == "--folder") {
            const std::string& valor = ValorDaOpcao(argumentos, i);
            if (valor.empty()) {
                throw TErroDeUso("pasta vazia em --folder");
            }
            pasta = CaminhoDeUtf8(valor);
        } else if (opcao == "--api-url") {
            apiUrl = ValorDaOpcao(argumentos, i);
        } else if (opcao == "--repo") {
            config.Repositorio = LerRepositorio(argumentos, i);
        } else {
            RecusarOpcao(opcao);
        }
    }
    if (pasta.empty()) {
        pasta = PastaPadraoDeInstalacao(config);
    }
    RecuperarPastaDoComando(config, pasta);
    const TStatus status = LerStatus(pasta, apiUrl, config);
    json ? ImprimirJson(status) : ImprimirTexto(status);
    return status.ErroDaListagem ? 1 : 0;
}
