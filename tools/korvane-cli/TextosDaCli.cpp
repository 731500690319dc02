/*
 * Builds the CLI's Portuguese messages as strings from their arguments and fixed words. Sizes go
 * through TextoDoTamanho, and several messages are assembled from smaller ones here so that shared
 * parts read the same. Nothing here prints or escapes; that is left to the output functions.
 */
#include "tools/korvane-cli/TextosDaCli.h"

#include "textos/TextosComuns.h"

namespace {

// Named once so the unknown-subcommand and missing-subcommand messages list the same three.
constexpr std::string_view kSubcomandos = "baixar, status ou limpar";

}  // namespace

std::string TextoDaOpcaoDesconhecida(std::string_view opcao) {
    return "opção desconhecida: " + std::string(opcao);
}

std::string TextoDoArgumentoInesperado(std::string_view argumento) {
    return "argumento inesperado: " + std::string(argumento);
}

std::string TextoDaOpcaoRepetida(std::string_view opcao) {
    return "opção repetida: " + std::string(opcao);
}

std::string TextoDaFaltaDoValor(std::string_view opcao) {
    return "falta o valor de " + std::string(opcao);
}

std::string TextoDaPastaVazia(std::string_view opcao) {
    return "pasta vazia em " + std::string(opcao);
}

// The accepted names come from the caller: ("x", "a, b") gives "modo inválido: x (a, b)".
std::string TextoDoModoInvalido(std::string_view valor, std::string_view modos) {
    return "modo inválido: " + std::string(valor) + " (" + std::string(modos) + ")";
}

std::string TextoDoRepositorioInvalido(std::string_view valor) {
    return "repositório inválido em --repo: " + std::string(valor) + " (DONO/NOME)";
}

std::string TextoDoLimiteInvalido(std::string_view valor) {
    return "limite inválido em --limit: " + std::string(valor) + " (um número a partir de 1)";
}

std::string TextoDoSistemaInvalido(std::string_view valor) {
    return "sistema inválido: " + std::string(valor) + " (windows|linux)";
}

std::string TextoDoTamanhoInvalido(std::string_view valor) {
    return "tamanho inválido em --max-tamanho: " + std::string(valor) +
           " (como 20G, 500M ou bytes)";
}

// The suggestion is appended only when one is given: ("lst", "list") gives "comando desconhecido:
// lst; você quis dizer `list`?".
std::string TextoDoComandoDesconhecido(std::string_view comando,
                                       std::optional<std::string_view> parecido) {
    std::string texto = "comando desconhecido: " + std::string(comando);
    if (parecido) {
        texto += "; você quis dizer `" + std::string(*parecido) + "`?";
    }
    return texto;
}

std::string TextoDoSubcomandoDesconhecido(std::string_view subcomando) {
    return "subcomando desconhecido: " + std::string(subcomando) + " (" +
           std::string(kSubcomandos) + ")";
}

std::string TextoDaFaltaDoSubcomando() {
    return "falta o subcomando: " + std::string(kSubcomandos);
}

// Only the code, as in "HTTP 404".
std::string TextoDoStatusHttp(int status) {
    return "HTTP " + std::to_string(status);
}

// Both sizes go through TextoDoTamanho, so they share one format.
std::string TextoDoRecebidoDoTotal(std::int64_t recebidos, std::int64_t total) {
    return TextoDoTamanho(recebidos) + " de " + TextoDoTamanho(total);
}

std::string TextoDoTempoQueFalta(std::string_view tempo) {
    return "faltam " + std::string(tempo);
}

std::string TextoDaNovaVersaoDoKorvane(std::string_view url) {
    return "Nova versão do Korvane: " + std::string(url);
}

std::string TextoDaVersaoNaoEncontrada(std::string_view tag) {
    return "Versão não encontrada neste modo: " + std::string(tag);
}

// For example, ("X.exe", "1.2") gives "X.exe 1.2 já está instalado.".
std::string TextoDaVersaoJaInstalada(std::string_view executavel, std::string_view versao) {
    return std::string(executavel) + " " + std::string(versao) + " já está instalado.";
}

// This message and TextoDaAnteriorDeixada share the TextoDaInstaladaMaisNova sentence and differ
// only in the ending: this one points to --permitir-anterior, the other says nothing was
// installed.
std::string TextoDaAnteriorRecusada(std::string_view instalada, std::string_view escolhida) {
    return TextoDaInstaladaMaisNova(instalada, escolhida) +
           " Use --permitir-anterior para instalá-la.";
}

std::string TextoDaAnteriorDeixada(std::string_view instalada, std::string_view escolhida) {
    return TextoDaInstaladaMaisNova(instalada, escolhida) + " Nada foi instalado.";
}

std::string TextoDaCopiaRestaurada(std::string_view copia,
                                   const std::optional<std::string>& versao) {
    return "Cópia restaurada: " + std::string(copia) + (versao ? " (versão " + *versao + ")" : "");
}

std::string TextoDoExecutavelGuardado(std::string_view copia) {
    return "Executável anterior guardado como: " + std::string(copia);
}

std::string TextoDaPastaDoStatus(std::string_view pasta) {
    return "Pasta: " + std::string(pasta);
}

// Takes the count already formatted as text and only appends the unit.
std::string TextoDosBytes(std::string_view numero) {
    return std::string(numero) + " bytes";
}

// Empty when there is no version; otherwise it starts with ", " so it can be appended to a line as
// it stands.
std::string TextoDaVersaoDoArquivo(const std::optional<std::string>& versao) {
    return versao ? ", versão " + *versao : "";
}

std::string TextoDaCacheQueNaoExiste(std::string_view pasta) {
    return "A cache da loja não existe: " + std::string(pasta);
}

// The file's name, then its size in parentheses.
std::string TextoDoRemovidoDaCache(std::string_view arquivo, std::int64_t bytes) {
    return "Removido da cache: " + std::string(arquivo) + " (" + TextoDoTamanho(bytes) + ")";
}

std::string TextoDosRemovidos(std::size_t quantos) {
    return std::to_string(quantos) + " removidos";
}

// Reuses TextoDosRemovidos: (3, n) gives "3 removidos; a cache usa " followed by n as a size.
std::string TextoDaCacheLimpa(std::size_t removidos, std::int64_t usados) {
    return TextoDosRemovidos(removidos) + "; a cache usa " + TextoDoTamanho(usados);
}

// The free-disk part is added only when that figure is given, so a missing reading leaves the line
// without it.
std::string TextoDoTotalDaCache(std::size_t arquivos, std::int64_t usados, std::int64_t maximo,
                                std::optional<std::int64_t> livres) {
    std::string total = std::to_string(arquivos) + " arquivos, " + TextoDoTamanho(usados) +
                        " de no máximo " + TextoDoTamanho(maximo);
    if (livres) {
        total += "; " + TextoDoTamanho(*livres) + " livres no disco";
    }
    return total;
}

std::string TextoDoArquivoAtualizado(std::string_view nome) {
    return std::string(nome) + " já está atualizado";
}
