#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every sentence korvane-cli makes itself, in one place; the help is in TextosDaAjuda.h and
// what it shares with the window in textos/TextosComuns.h. Names, values and paths come in as
// arguments, already in UTF-8 and, where they reach a terminal, already escaped. Option and
// command names, JSON keys and the support log's actions are not words: they stay in the code.

// A command line it cannot take: printed after "korvane-cli: ", before the usage.
std::string TextoDaOpcaoDesconhecida(std::string_view opcao);
std::string TextoDoArgumentoInesperado(std::string_view argumento);
std::string TextoDaOpcaoRepetida(std::string_view opcao);
std::string TextoDaFaltaDoValor(std::string_view opcao);  // "falta o valor de --tag"
std::string TextoDaPastaVazia(std::string_view opcao);    // "pasta vazia em --folder"
// "modo inválido: xyz (sistema|comandas)": the value, then the modes the command takes.
std::string TextoDoModoInvalido(std::string_view valor, std::string_view modos);
std::string TextoDoRepositorioInvalido(std::string_view valor);
std::string TextoDoLimiteInvalido(std::string_view valor);
std::string TextoDoSistemaInvalido(std::string_view valor);
std::string TextoDoTamanhoInvalido(std::string_view valor);
// "comando desconhecido: instal; você quis dizer `install`?", the question when one is near.
std::string TextoDoComandoDesconhecido(std::string_view comando,
                                       std::optional<std::string_view> parecido);
std::string TextoDoSubcomandoDesconhecido(std::string_view subcomando);
std::string TextoDaFaltaDoSubcomando();  // "falta o subcomando: baixar, status ou limpar"
inline constexpr char kFaltaOComando[] = "falta o comando";
inline constexpr char kFaltamUrlEArquivo[] = "faltam URL e ARQUIVO";
inline constexpr char kFaltaOModo[] = "falta --mode";
inline constexpr char kFaltaMatchOuAll[] = "falta --match (ou --all)";
inline constexpr char kAllEMatchJuntos[] =
    "--all e --match não vão juntos: --all já baixa todos os arquivos";
inline constexpr char kChaveVazia[] = "chave vazia em --match";
inline constexpr char kFaltaACache[] = "falta --cache (ou KORVANE_CACHE_DA_LOJA)";

// `get`: a reply other than 200, "HTTP 404"; stdout that refused the body.
std::string TextoDoStatusHttp(int status);
inline constexpr char kSaidaPadraoRecusada[] = "Não foi possível escrever na saída padrão.";

// The bar's line: "2,5 MB de 5,0 MB" and "faltam 0:02".
std::string TextoDoRecebidoDoTotal(std::int64_t recebidos, std::int64_t total);
std::string TextoDoTempoQueFalta(std::string_view tempo);

// `list`: the table's heading, written out whole since the columns pad by bytes and "Ã" takes
// two; then the manager's new build, when there is one.
inline constexpr char kCabecalhoDaListagem[] =
    "MODO            TAG                          VERSÃO         ARQUIVOS";
std::string TextoDaNovaVersaoDoKorvane(std::string_view url);
// `list` and the commands that choose a release.
std::string TextoDaVersaoNaoEncontrada(std::string_view tag);

// `install`: why nothing went in over the installed executable, and a run that was stopped.
std::string TextoDaVersaoJaInstalada(std::string_view executavel, std::string_view versao);
std::string TextoDaAnteriorRecusada(std::string_view instalada, std::string_view escolhida);
std::string TextoDaAnteriorDeixada(std::string_view instalada, std::string_view escolhida);
inline constexpr char kInterrompido[] = "Interrompido.";

// `restaurar`: "Cópia restaurada: Tervalo_20261216_093015.exe (versão 2.0.3)".
std::string TextoDaCopiaRestaurada(std::string_view copia,
                                   const std::optional<std::string>& versao);
std::string TextoDoExecutavelGuardado(std::string_view copia);

// `status`: the folder, each executable ("ausente", or its bytes and version), its backups and
// the newest release of each mode.
std::string TextoDaPastaDoStatus(std::string_view pasta);
inline constexpr char kAusente[] = "ausente";
std::string TextoDosBytes(std::string_view numero);  // "1048576 bytes", the number as laid out
std::string TextoDaVersaoDoArquivo(const std::optional<std::string>& versao);  // ", versão 2.0.3"
inline constexpr char kTituloDasCopias[] = "Cópias de segurança:";
inline constexpr char kNenhumaCopia[] = "nenhuma";
inline constexpr char kTituloDasVersoesNovas[] = "Versões mais novas:";
inline constexpr char kMaisNovaQueAInstalada[] = " (mais nova que a instalada)";

// `cache`: each file the commands put in, found or took out, and the folder's totals.
inline constexpr char kJaEstavaNaCache[] = "Já estava na cache: ";
inline constexpr char kGuardadoNaCache[] = "Guardado na cache: ";
std::string TextoDaCacheQueNaoExiste(std::string_view pasta);
inline constexpr char kCacheAcimaDoLimite[] =
    "A cache da loja ainda passa do limite: alguns arquivos não puderam ser removidos";
std::string TextoDoRemovidoDaCache(std::string_view arquivo, std::int64_t bytes);
std::string TextoDosRemovidos(std::size_t quantos);  // "3 removidos", the support log's too
std::string TextoDaCacheLimpa(std::size_t removidos, std::int64_t usados);
inline constexpr char kCabecalhoDaCache[] =
    "ARQUIVO                                      VERSÃO                        TAMANHO  "
    "ÚLTIMO USO";
// "12 arquivos, 1,2 GB de no máximo 10,0 GB; 80,0 GB livres no disco"; free space when known.
std::string TextoDoTotalDaCache(std::size_t arquivos, std::int64_t usados, std::int64_t maximo,
                                std::optional<std::int64_t> livres);

// The jobs only the CLI runs: the prefix before their failure.
inline constexpr char kPrefixoDaRestauracao[] = "Erro ao restaurar: ";
inline constexpr char kPrefixoDaCache[] = "Erro ao encher a cache da loja: ";
// The file in the folder is already the published one: "Bibliox.zip já está atualizado".
std::string TextoDoArquivoAtualizado(std::string_view nome);
