#pragma once

#include "net/TCausaDaFalha.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The sentences of the failures the core reports, one per code or part of one; TextoDaFalha
// (textos/TextosDasFalhas.h) puts them together. Names, paths and causes come in as arguments,
// already in UTF-8. English details (libcurl's, libarchive's, the page reader's "Value '…' not
// found") are passed on as they arose.

// What happened and what to try, for causa; TextoDaFalha (textos/TextosDasFalhas.h) adds the
// detail.
std::string_view FraseDaCausa(TCausaDaFalha causa);

// "<mensagem>, código <codigo>": a system error's detail.
std::string TextoDoErroDoSistema(std::string_view mensagem, int codigo);

// net/: the client.
inline constexpr char kLibcurlNaoIniciou[] = "Não foi possível iniciar o libcurl.";
inline constexpr char kLibcurlFalhouNasPaginas[] = "Falha no libcurl ao buscar várias páginas.";
inline constexpr char kTransferenciaCancelada[] = "Transferência cancelada.";
inline constexpr char kRedirecionamentoParaForaDoHttps[] =
    "Redirecionamento recusado: um endereço https levou a um endereço que não é https.";
std::string TextoDaRespostaGrandeDemais(std::size_t megabytes);
std::string TextoDoNadaRecebido(std::int64_t milissegundos);  // a detail of TempoDeResposta
std::string TextoDoPrazoDoTexto(std::string_view segundos);
std::string TextoDoDownloadLento(std::int64_t bytesPorSegundo, std::string_view segundos);
// A response header line past libcurl's cap, which libcurl reports as "Out of memory".
std::string TextoDoCabecalhoGrandeDemais(std::size_t kilobytes);

// catalog/: the listing.
std::string TextoDoErroDePagina(int status, std::string_view frase, int pagina);
std::string TextoDaPaginaGrandeDemais(int pagina, std::size_t megabytes);
// A page after the first that failed on its way; causa is the client's text.
std::string TextoDaPaginaQueNaoVeio(int pagina, std::string_view causa);
// `cache baixar`: a file with no published SHA-256, which the cache never holds; one the
// cache did not keep (its cause is in the support log).
std::string TextoSemSha256ParaALoja(std::string_view arquivo);
std::string TextoDoArquivoForaDaLoja(std::string_view arquivo);
// The API's hourly limit: when it is freed, written with one of the two formats (strftime's);
// empty: unknown.
std::string TextoDoLimiteDaApi(std::string_view liberadoAs);

// platform/
inline constexpr char kTokenNaoEnviado[] =
    "O token do GitHub não foi enviado: o endereço da API não usa https.";
inline constexpr char kCaminhoDoProgramaDesconhecido[] =
    "Não foi possível obter o caminho do programa.";
inline constexpr char kSha256Falhou[] = "Falha ao calcular o SHA-256.";
inline constexpr char kCaminhoForaDaPaginaDeCodigo[] =
    "O caminho do programa tem caracteres que a página de código do sistema não representa.";
std::string TextoDoProgramaNaoIniciado(std::string_view programa);
std::string TextoDoScriptNaoGravado(std::string_view caminho);

// assinatura/: "Assinatura recusada: <motivo>."
std::string TextoDaAssinaturaRecusadaPor(std::string_view motivo);
inline constexpr char kMotivoBase64[] = "base64 inválido";
inline constexpr char kMotivoIncompleto[] = "arquivo de assinatura incompleto";
inline constexpr char kMotivoTamanho[] = "tamanho da assinatura";
inline constexpr char kMotivoTamanhoDoComentario[] = "tamanho da assinatura do comentário";
inline constexpr char kMotivoIlegivel[] = "o arquivo não pôde ser lido";
inline constexpr char kMotivoAlgoritmo[] = "algoritmo desconhecido";
inline constexpr char kMotivoLegadaGrandeDemais[] =
    "assinatura no formato antigo de um arquivo acima de 8 MB";
inline constexpr char kMotivoLibsodium[] = "libsodium não iniciou";
inline constexpr char kMotivoChave[] = "chave desconhecida";
inline constexpr char kMotivoNaoConfere[] = "o arquivo não confere com a assinatura";
inline constexpr char kMotivoComentario[] = "o comentário confiável não confere";
inline constexpr char kBase64Invalido[] = "Texto base64 inválido.";
std::string TextoDaChavePublicaInvalida(std::string_view chave);

// install/: names, the ZIP and its extraction.
// "Nome de arquivo inválido: "<nome>" (<motivo>)."
std::string TextoDoNomeInvalido(std::string_view nome, std::string_view motivo);
inline constexpr char kNomeIndicaPasta[] = "indica uma pasta";
inline constexpr char kNomeAbsoluto[] = "caminho absoluto";
inline constexpr char kNomeComSeparador[] = "contém separador de pastas";
inline constexpr char kNomeComUnidade[] = "contém unidade de disco ou dois-pontos";
inline constexpr char kNomeComControle[] = "contém caractere de controle";
inline constexpr char kNomeReservadoDoKorvane[] = "nome reservado do Korvane";
inline constexpr char kNomeComProibido[] = "contém caractere proibido no Windows";
inline constexpr char kNomeComPontoNoFim[] = "termina em ponto ou espaço";
inline constexpr char kNomeReservadoDoWindows[] = "nome reservado do Windows";
inline constexpr char kNomeVazio[] = "vazio";
inline constexpr char kDestinoComControle[] =
    "Nome de arquivo inválido: contém caractere de controle.";
inline constexpr char kZipInvalido[] = "Arquivo ZIP inválido.";
inline constexpr char kZipGrandeDemais[] =
    "O pacote descompactado passa de 2 GB; um pacote assim não é instalado.";
std::string TextoDaEntradaQueNaoEArquivo(std::string_view caminho);
std::string TextoDaEntradaForaDaPasta(std::string_view caminho);
std::string TextoDaEntradaDeNomeInvalido(std::string_view caminho, std::string_view motivo);
inline constexpr char kOPacote[] = "o pacote";  // what failed to extract, when no entry did
inline constexpr char kErroDesconhecido[] = "erro desconhecido";
std::string TextoDaExtracao(std::string_view caminho, std::string_view causa);
std::string TextoDosDadosAlemDoDeclarado(std::string_view caminho);
std::string TextoDoEspacoInsuficiente(std::uintmax_t precisaMb, std::uintmax_t livresMb);

// install/: files and folders. Each takes the path; a cause, where there is one, follows.
std::string TextoDaPastaNaoCriada(std::string_view pasta);
std::string TextoDaPastaNaoAberta(std::string_view pasta);
std::string TextoDoArquivoNaoCriado(std::string_view arquivo);
std::string TextoDoArquivoNaoGravado(std::string_view arquivo);
std::string TextoDoArquivoNaoSubstituido(std::string_view arquivo);
std::string TextoDoArquivoNaoLido(std::string_view arquivo);
std::string TextoDaPastaSemGravacao(std::string_view pasta);
// The shop cache: what the support log reads when one of its entries is not used or kept.
std::string TextoDaEntradaNaoComum(std::string_view entrada);  // a link, a folder
std::string TextoDaEntradaRecusada(std::string_view entrada, std::string_view causa);
std::string TextoDaEntradaNaoLida(std::string_view entrada, std::string_view causa);
std::string TextoDaEntradaNaoGuardada(std::string_view entrada, std::string_view causa);
std::string TextoDaEntradaNaoDescartada(std::string_view entrada, std::string_view causa);
std::string TextoDaLojaSemReivindicacao(std::string_view pasta, std::string_view causa);
std::string TextoDaEsperaEsgotada(std::string_view arquivo, std::string_view computador);
std::string TextoDoEspacoDoDownload(std::uintmax_t livres, std::int64_t necessarios);
std::string TextoDoItemEmConflito(std::string_view item, bool haUmaPasta);
std::string TextoDoItemNaoMovido(std::string_view de, std::string_view para);
// " Não foi possível restaurar <item> (<causa>)." — appended to the failure it follows.
std::string TextoDoItemNaoRestaurado(std::string_view item, std::string_view causa);
std::string TextoDoExecutavelNaoRestaurado(std::string_view principal, std::string_view copia,
                                           std::string_view causa);
// The saved release list of the shop cache, refused: "lista salva recusada: <arquivo> (<motivo>)".
std::string TextoDaListaSalvaRecusada(std::string_view arquivo, std::string_view motivo);
inline constexpr char kListaNaoEDoKorvane[] = "não é uma lista salva do Korvane";
inline constexpr char kListaComHoraIlegivel[] = "hora ilegível";
inline constexpr char kListaComPaginaIlegivel[] = "tamanho de página ilegível ou acima do limite";
inline constexpr char kListaComPaginasDemais[] = "páginas demais";
inline constexpr char kListaCortada[] = "cortada antes do fim";
inline constexpr char kListaComLinhaSemFim[] = "linha sem fim";
inline constexpr char kListaAcimaDoLimite[] = "lista maior que o limite da listagem";

// install/: the package and the downloads.
inline constexpr char kPacoteNaoEncontrado[] = "Arquivo baixado não encontrado.";
inline constexpr char kInstalacaoCancelada[] = "Instalação cancelada.";
std::string TextoDoFormatoNaoSuportado(std::string_view extensao);
std::string TextoDoPacoteSemExecutavel(std::string_view executavel);
std::string TextoDoPacoteComACopia(std::string_view copia, std::string_view executavel);
std::string TextoDaPastaEmUso(std::string_view pasta);
std::string TextoDoPacoteEmUso(std::string_view pacote);
std::string TextoDoDiarioNaoGravado(std::string_view causa);
std::string TextoDaInstalacaoNaoDesfeita(std::string_view causa);
std::string TextoDoDiarioRecusado(std::string_view preparo, std::string_view nome);
std::string TextoDosNomesRepetidos(std::string_view nome);
inline constexpr char kArquivoCorrompido[] = "Arquivo corrompido: o SHA-256 não confere.";
std::string TextoDoArquivoIncompleto(std::uintmax_t chegaram, std::int64_t total);
std::string TextoDoCorteAntesDoFim(std::uintmax_t escritos, std::int64_t total);  // " de N bytes"
inline constexpr char kArquivoMudouNoServidor[] =
    "o arquivo mudou no servidor durante a retomada; a próxima tentativa começa do zero";
std::string TextoDoContentRangeInesperado(std::string_view valor);
inline constexpr char kNenhum[] = "nenhum";  // a header that did not come
std::string TextoDaAssinaturaRecusada(std::string_view nome);
// "A assinatura de <nome> não confere (<motivo>); o arquivo foi descartado."
std::string TextoDaAssinaturaRecusada(std::string_view nome, std::string_view motivo);
inline constexpr char kAssinaturaNaoPublicada[] = "não publicada";
inline constexpr char kAssinaturaSemVersao[] = "o comentário confiável não nomeia a versão";
inline constexpr char kAssinaturaDeVersaoNaoMaisNova[] =
    "feita para uma versão que não é mais nova que a em uso";
inline constexpr char kAssinaturaDeOutraVersao[] = "feita para outra versão";
inline constexpr char kAssinaturaSemArquivo[] = "o comentário confiável não nomeia o arquivo";
inline constexpr char kAssinaturaDeOutroArquivo[] = "feita para outro arquivo";

// install/: the backups.
inline constexpr char kModoSemExecutavel[] = "Este modo não tem executável para restaurar.";
std::string TextoDaCopiaNaoEncontrada(std::string_view nome);
// The backup name of this second is taken: two installations in one second.
std::string TextoDaCopiaJaExistente(std::string_view nome);
std::string TextoDeNenhumaCopia(std::string_view executavel, std::string_view pasta);

// selfupdate/
inline constexpr char kBuildNovaNaoEncontrada[] = "A nova versão não foi encontrada.";
inline constexpr char kBuildNovaSemSha256[] =
    "A nova versão não publica o SHA-256 que a confirmaria.";
inline constexpr char kBuildNovaVazia[] = "A nova versão chegou vazia.";
