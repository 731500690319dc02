/*
 * Reports, for a folder, each mode's executable with its size and version, the backups of each,
 * and the newest release of every mode from the catalogue. ComandoStatus parses its own options,
 * lets RecuperarPastaDoComando settle the folder, then LerStatus gathers everything into a TStatus
 * that either ImprimirJson or ImprimirTexto prints. Only a failed catalogue listing is kept, as
 * ErroDaListagem, and it alone turns the exit code to 1.
 */
#include "tools/korvane-cli/ComandoStatus.h"
#include "textos/TextosDasFalhas.h"

#include "catalog/RegrasDeVersao.h"
#include "catalog/TAppMode.h"
#include "install/Caminhos.h"
#include "install/CopiasNaPasta.h"
#include "install/VersaoInstalada.h"
#include "platform/Pastas.h"
#include "platform/TConfiguracao.h"
#include "platform/VersaoAtual.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/RecuperarPastaDoComando.h"
#include "tools/korvane-cli/ReleaseEscolhida.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <exception>
#include <optional>
#include <vector>

namespace {

// What the folder holds for one executable. Versao is read only when the file's size could be
// read, and VersoesDasCopias is filled in the same order as Copias, so entry i of one belongs to
// entry i of the other.
struct TExecutavelNaPasta {
    TExecutavelPrincipal Executavel;
    std::optional<std::uintmax_t> Tamanho;  // none: not there
    std::optional<std::string> Versao;
    std::vector<TCopiaEncontrada> Copias;
    std::vector<std::optional<std::string>> VersoesDasCopias;  // one for each of Copias
};

// Novas and Atualizacoes are sized to the whole mode table and indexed like TabelaDeModos(),
// including modes without an executable; Executaveis holds only the modes that have one.
struct TStatus {
    std::filesystem::path Pasta;
    std::vector<TExecutavelNaPasta> Executaveis;
    std::vector<std::optional<std::string>> Novas;  // newest tag of each mode, in table order
    // Whether Novas is newer than the mode's executable; none where that cannot be told.
    std::vector<std::optional<bool>> Atualizacoes;
    std::optional<std::string> ErroDaListagem;
};

// The folder is read outside the try and the catalogue inside it, so a listing failure leaves the
// unfilled Novas and Atualizacoes at none and only sets ErroDaListagem.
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
        // Reached only when modo.Executavel is set, which is what the dereference of
        // ExecutavelDoModo relies on.
        TExecutavelNaPasta item{*ExecutavelDoModo(modo.Modo), {}, {}, {}, {}};
        const auto caminho = pasta / item.Executavel.Nome;
        std::error_code erro;
        // The error_code overload keeps a missing file from throwing: Tamanho stays none, and that
        // is what marks the executable as absent.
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
        // Because the catalogue is newest first, the first release of a mode is its newest, and
        // the break stops there.
        for (std::size_t i = 0; i < modos.size(); ++i) {
            for (const auto& release : *catalogo) {  // newest first
                if (release->Mode == modos[i].Modo) {
                    status.Novas[i] = release->Tag;
                    // When the two versions cannot be compared, diferenca is none and
                    // Atualizacoes[i] stays none; a positive difference marks an update.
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
        // The failure is warned on stderr and also kept, so the local part of the report is still
        // printed.
        AvisarLinha(TextoDaFalha(erro));
        status.ErroDaListagem = TextoDaFalha(erro);
    }
    return status;
}

// Backups are printed as one flat list, each naming its executable under "of". latest and update
// are objects keyed by mode name, which relies on Novas and Atualizacoes being indexed like
// TabelaDeModos().
void ImprimirJson(const TStatus& status) {
    TEscritorJson json = JsonNaSaida();
    json.AbrirObjeto().Texto("folder", Utf8DeCaminho(status.Pasta)).AbrirLista("executables");
    for (const auto& item : status.Executaveis) {
        json.AbrirObjeto()
            .Texto("name", item.Executavel.Nome)
            .Logico("present", item.Tamanho.has_value())
            .NumeroOuNulo("size", item.Tamanho)
            .TextoOuNulo("version", item.Versao)
            .Fechar();
    }
    json.Fechar().AbrirLista("backups");
    for (const auto& item : status.Executaveis) {
        for (std::size_t i = 0; i < item.Copias.size(); ++i) {
            const auto& copia = item.Copias[i];
            json.AbrirObjeto()
                .Texto("name", copia.Nome)
                .Texto("of", item.Executavel.Nome)
                .Texto("date", copia.Data)
                .Numero("size", copia.Tamanho)
                .TextoOuNulo("version", item.VersoesDasCopias[i])
                .Fechar();
        }
    }
    json.Fechar().AbrirObjeto("latest");
    for (std::size_t i = 0; i < status.Novas.size(); ++i) {
        json.TextoOuNulo(TabelaDeModos()[i].Nome, status.Novas[i]);
    }
    json.Fechar().AbrirObjeto("update");
    for (std::size_t i = 0; i < status.Atualizacoes.size(); ++i) {
        json.LogicoOuNulo(TabelaDeModos()[i].Nome, status.Atualizacoes[i]);
    }
    // listingError is null when the catalogue was listed; the last Fechar closes the top-level
    // object.
    json.Fechar().TextoOuNulo("listingError", status.ErroDaListagem).Fechar().Terminar();
}

// Prints each executable in a 12-wide column with its size and version, or kAusente. Then come the
// indented backups, then the newest tag of each mode, marked only where an update is known; an
// unknown comparison counts as no update.
void ImprimirTexto(const TStatus& status) {
    EscreverTexto(TextoDaPastaDoStatus(TextoParaTerminal(Utf8DeCaminho(status.Pasta))) + "\n");
    for (const auto& item : status.Executaveis) {
        const std::string estado = !item.Tamanho ? std::string(kAusente)
                                                 : TextoDosBytes(std::to_string(*item.Tamanho)) +
                                                       TextoDaVersaoDoArquivo(item.Versao);
        EscreverTexto(Coluna(item.Executavel.Nome, 12) + " " + estado + "\n");
    }
    EscreverTexto("\n" + std::string(kTituloDasCopias) + "\n");
    bool alguma = false;
    for (const auto& item : status.Executaveis) {
        for (std::size_t i = 0; i < item.Copias.size(); ++i) {
            const auto& copia = item.Copias[i];
            const auto& versao = item.VersoesDasCopias[i];
            EscreverTexto("    " + Coluna(copia.Nome, 30) + " " + copia.Data + " " +
                          TextoDosBytes(ColunaADireita(std::to_string(copia.Tamanho), 12)) +
                          TextoDaVersaoDoArquivo(versao) + "\n");
            alguma = true;
        }
    }
    // When no executable has any backup, a single line says so in place of an empty section.
    if (!alguma) {
        EscreverTexto("    " + std::string(kNenhumaCopia) + "\n");
    }
    EscreverTexto("\n" + std::string(kTituloDasVersoesNovas) + "\n");
    for (std::size_t i = 0; i < status.Novas.size(); ++i) {
        EscreverTexto("    " + Coluna(TabelaDeModos()[i].Nome, 14) + " " +
                      (status.Novas[i] ? TextoParaTerminal(*status.Novas[i]) : "-") +
                      (status.Atualizacoes[i].value_or(false) ? kMaisNovaQueAInstalada : "") +
                      "\n");
    }
}

}  // namespace

int ComandoStatus(const std::vector<std::string>& argumentos) {
    TConfiguracao config = LerConfiguracao();
    std::filesystem::path pasta;
    std::string apiUrl = config.ApiUrl;
    bool json = false;
    // Options are read in order, so a later --folder or --api-url overrides an earlier one. --repo
    // changes only this function's copy of the configuration.
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcao = argumentos[i];
        if (opcao == "--json") {
            json = true;
        } else if (opcao == "--folder") {
            const std::string& valor = ValorDaOpcao(argumentos, i);
            // An empty --folder is refused, because an empty path would otherwise fall back to the
            // default folder below.
            if (valor.empty()) {
                throw TErroDeUso(TextoDaPastaVazia(opcao));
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
    // Exit code 1 only for a failed listing; a missing executable or no backups still gives 0.
    return status.ErroDaListagem ? 1 : 0;
}
