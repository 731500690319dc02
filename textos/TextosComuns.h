#pragma once

#include "install/TEtapaDoPacote.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The words the window and the CLI both say: the jobs' prefixes before a failure, and what
// both show as a job goes and ends. Each front end's own words are in its table
// (view/principal/TextosDaJanela.h, tools/korvane-cli/TextosDaCli.h); a failure's sentence is
// TextoDaFalha (textos/TextosDasFalhas.h).

// The jobs' failures: the prefix, then the cause.
inline constexpr char kPrefixoDaListagem[] = "Erro ao buscar versões: ";
inline constexpr char kPrefixoDoDownload[] = "Erro no download: ";
inline constexpr char kPrefixoDaInstalacao[] = "Erro na instalação: ";
inline constexpr char kPrefixoDosArquivos[] = "Erro ao baixar arquivos: ";

// What the window and the CLI both say.
inline constexpr char kNenhumaVersaoEncontrada[] = "Nenhuma versão encontrada";
inline constexpr char kNenhumItemNesteModo[] = "Nenhum item disponível neste modo";
inline constexpr char kVersaoSemArquivos[] = "Esta versão não contém arquivos.";
inline constexpr char kNenhumArquivoSelecionado[] = "Nenhum arquivo selecionado para download.";
inline constexpr char kPacoteBaixado[] = "Arquivo baixados com sucesso";
inline constexpr char kArquivosBaixadosEm[] = "Arquivos baixados com sucesso em: ";
// "A versão instalada (2.1.0.0) é mais nova que a escolhida (2.0.0)."
std::string TextoDaInstaladaMaisNova(std::string_view instalada, std::string_view escolhida);
// "Baixando <nome> (<numero>/<total>)"
std::string TextoDoArquivoIniciado(std::string_view nome, std::size_t numero, std::size_t total);
// The status line's words for a retry: what has arrived, and the retries left to a line that
// brings nothing.
std::string TextoDaRetomada(int tentativa, int maximo, std::int64_t recebidos);
// "Aguardando outro computador da loja baixar <arquivo>... (<computador>)"
std::string TextoDaEsperaNaLoja(std::string_view arquivo, std::string_view computador);
// "512 bytes", "97,6 KB", "24,0 MB": sizes as the technician reads them, decimal comma.
std::string TextoDoTamanho(std::int64_t bytes);
inline constexpr char kFormatoDaHora[] = "%H:%M";
inline constexpr char kFormatoDaHoraEData[] = "%H:%M de %d/%m/%Y";
// The one line the window and the CLI show after putting a folder right before their work.
std::string TextoDaInstalacaoRecuperada(std::string_view pasta, bool desfeita);

// The prefix before a failure of the package job at etapa; none for the folder's own sentence.
std::string_view PrefixoDaEtapa(TEtapaDoPacote etapa);
// salvaEm written as kFormatoDaHoraEData, in this computer's time.
std::string TextoDaListaSalvaEm(std::chrono::system_clock::time_point salvaEm);
// quando (seconds since the epoch) in this computer's time, with strftime's formato.
std::string TextoDaHora(std::int64_t quando, const char* formato);
