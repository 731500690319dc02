/*
 * Installs a ZIP or executable package into a folder under the folder's lock, keeping the disk
 * journal that the recovery step reads. The order is fixed: create the folder, take the lock, undo
 * any interrupted installation, check and extract the package aside, write the journal, move the
 * main executable to its backup, then put the new files in place and mark the journal done. A
 * failure in that last stage hands the backup back before the error goes on; success keeps it.
 * Both public entry points reach the same Instalar, the path one after opening the file itself.
 */
#include "install/InstalarPacote.h"

#include "catalog/RegrasDeVersao.h"
#include "install/Caminhos.h"
#include "install/DiarioDaInstalacao.h"
#include "install/TArquivoTemporario.h"
#include "install/TCopiaDeSeguranca.h"
#include "install/TPacoteExtraido.h"
#include "install/TPastaDePreparo.h"
#include "install/TravaDaInstalacao.h"
#include "net/TErroDoNucleo.h"
#include "net/TextoAscii.h"
#include "platform/TArquivoProprio.h"
#include "platform/TTravaExclusiva.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The package's extension in lower case, once it is known to be one we can install.
std::string ExaminarPacote(const TArquivoProprio& pacote) {
    // Lower-cased, so ".ZIP" and ".Exe" are accepted too.
    const std::string extensao = MinusculasAscii(Utf8DeCaminho(pacote.Caminho().extension()));
    if (extensao != ".zip" && extensao != ".exe") {
        throw TErroDoNucleo(TCodigoDaFalha::FormatoNaoSuportado, {extensao});
    }
    return extensao;
}

void CopiarExecutavel(const TArquivoProprio& pacote, const std::filesystem::path& destino) {
    if (destino.empty()) {
        // No executable to replace in this mode: fail as copying to nowhere would.
        throw TErroDoNucleo(
            FalhaDoSistema(std::make_error_code(std::errc::no_such_file_or_directory)));
    }
    CopiarPorTemporario(pacote, destino);
}

}  // namespace

void CriarPastaDeInstalacao(const std::filesystem::path& pasta) {
    std::error_code erro;
    std::filesystem::create_directories(pasta, erro);
    // The is_directory check also fails when something other than a folder already sits at the
    // name; either case ends as PastaNaoCriada.
    if (erro || !std::filesystem::is_directory(pasta, erro)) {
        throw TPastaNaoCriada(TCodigoDaFalha::PastaNaoCriada, {Utf8DeCaminho(pasta)});
    }
}

namespace {

// aberto: none when the package could not be opened.
void Instalar(const std::filesystem::path& pasta, const TArquivoProprio* aberto, TAppMode modo,
              std::chrono::system_clock::time_point quando, const TCancelamento& cancelamento) {
    CriarPastaDeInstalacao(pasta);
    // The lock lives until Instalar returns or throws, covering recovery and every rename.
    const auto trava = TravarPasta(pasta);
    // Recovery comes before the package check, so a half-installed folder is repaired even when
    // the package is missing.
    RecuperarInstalacoesInterrompidas(pasta);
    if (aberto == nullptr) {
        throw TErroDoNucleo(TCodigoDaFalha::PacoteNaoEncontrado);
    }
    const TArquivoProprio& pacote = *aberto;
    const std::string extensao = ExaminarPacote(pacote);
    const auto executavel = ExecutavelDoModo(modo);
    const std::string nomeDaCopia =
        executavel ? NomeDaCopiaDeSeguranca(*executavel, quando) : std::string();
    std::optional<TPacoteExtraido> extraido;
    if (extensao == ".zip") {
        // Extraction goes to a staging area before anything installed is touched, so a failure
        // here leaves the folder as it was.
        extraido.emplace(pacote, pasta, cancelamento);
        if (executavel && !extraido->TemArquivo(executavel->Nome)) {
            throw TErroDoNucleo(TCodigoDaFalha::PacoteSemExecutavel, {executavel->Nome});
        }
        // Its file would land on the backup and the old executable would be lost.
        if (executavel && extraido->TemNome(nomeDaCopia)) {
            throw TErroDoNucleo(TCodigoDaFalha::PacoteComACopia, {nomeDaCopia, executavel->Nome});
        }
    }
    const std::filesystem::path principal =
        executavel ? pasta / executavel->Nome : std::filesystem::path();
    // The journal goes on the disk before the first rename, so a kill from here on is undone
    // by the next installation into the folder.
    std::optional<TPastaDePreparo> preparoDoExe;
    TDiarioDaInstalacao diario;
    // The backup pair enters the journal only when TCopiaDeSeguranca::Prevista says a backup will
    // be made.
    if (executavel && TCopiaDeSeguranca::Prevista(principal, pasta / nomeDaCopia)) {
        diario.Copia.emplace(executavel->Nome, nomeDaCopia);
    }
    if (extraido) {
        diario.Itens = extraido->ItensDoDiario();
    } else if (!principal.empty()) {
        // An executable package gets its own staging folder to hold the journal, which also
        // records the hidden temporary name so recovery can remove it.
        preparoDoExe.emplace(pasta);
        diario.Temporario = Utf8DeCaminho(CaminhoTemporarioDe(principal).filename());
    }
    // Empty only when there is neither a ZIP nor a main executable; then no journal is written and
    // CopiarExecutavel throws.
    const std::filesystem::path preparo = extraido       ? extraido->Preparo()
                                          : preparoDoExe ? preparoDoExe->Caminho()
                                                         : std::filesystem::path();
    // The last point where a cancel is honoured; once the journal is written the installation runs
    // to the end or is put back.
    if (cancelamento.Cancelado()) {
        throw TErroDoNucleo(TCodigoDaFalha::InstalacaoCancelada);
    }
    if (!preparo.empty()) {
        EscreverDiario(preparo, diario);
    }
    std::optional<TCopiaDeSeguranca> copia;
    if (executavel) {
        // Made after the journal is written, so a kill during the move to the backup name is
        // already covered.
        copia.emplace(principal, pasta / nomeDaCopia);
    }
    try {
        if (extraido) {
            extraido->MoverParaOLugar();
        } else {
            CopiarExecutavel(pacote, principal);
        }
        if (!preparo.empty()) {
            ConcluirDiario(preparo);
        }
    } catch (const std::exception& falha) {
        if (copia) {
            copia->Devolver(FalhaDe(falha));
        }
        throw;
    }
    if (copia) {
        copia->Manter();
    }
}

}  // namespace

void InstalarPacote(const std::filesystem::path& pasta, const std::filesystem::path& pacote,
                    TAppMode modo, std::chrono::system_clock::time_point quando,
                    const TCancelamento& cancelamento) {
    std::unique_ptr<TArquivoProprio> aberto;
    try {
        aberto = TArquivoProprio::AbrirParaLer(pacote);
    } catch (const std::system_error&) {
        // Said once the folder is repaired: a killed installation is undone all the same.
    }
    Instalar(pasta, aberto.get(), modo, quando, cancelamento);
}

void InstalarPacote(const std::filesystem::path& pasta, const TArquivoProprio& pacote,
                    TAppMode modo, std::chrono::system_clock::time_point quando,
                    const TCancelamento& cancelamento) {
    Instalar(pasta, &pacote, modo, quando, cancelamento);
}
