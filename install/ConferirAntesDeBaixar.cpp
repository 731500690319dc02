/*
 * Runs the checks made before a download, starting from the nearest folder that already exists: a
 * write test, a free-space test against the package size, and whether the mode's executable is
 * held open. They run in that order and the first that fails throws TErroDoNucleo, so an
 * unwritable folder is reported before a full disk.
 */
#include "install/ConferirAntesDeBaixar.h"

#include "install/Caminhos.h"
#include "install/NomeAleatorio.h"
#include "install/TCopiaDeSeguranca.h"
#include "net/TErroDoNucleo.h"
#include "platform/ArquivoEmUso.h"

#include <fstream>
#include <system_error>

namespace {

// The folder itself, or the nearest folder above it that exists: the one installing creates
// the rest in.
std::filesystem::path PastaExistente(std::filesystem::path pasta) {
    // exists with an error_code returns false on error too. has_relative_path stops the climb at
    // the root, so parent_path cannot loop. Example: with only "D:\Apps" present,
    // "D:\Apps\Novo\Sub" climbs twice.
    std::error_code erro;
    while (!std::filesystem::exists(pasta, erro) && pasta.has_relative_path()) {
        pasta = pasta.parent_path();
    }
    return pasta;
}

void ConferirGravacao(const std::filesystem::path& pasta) {
    const std::filesystem::path teste = pasta / (".korvane-teste-" + SufixoAleatorio());
    std::ofstream arquivo(teste, std::ios::binary | std::ios::trunc);
    const bool gravou = static_cast<bool>(arquivo);
    // The test file is closed and removed before any throw, so a failed or passed check leaves
    // nothing behind; a failed removal is ignored.
    arquivo.close();
    std::error_code ignorado;
    std::filesystem::remove(teste, ignorado);
    if (!gravou) {
        throw TErroDoNucleo(TCodigoDaFalha::PastaSemGravacao, {Utf8DeCaminho(pasta)},
                            FalhaDaCausa(TCausaDaFalha::PermissaoNegada));
    }
}

void ConferirEspaco(const std::filesystem::path& pasta, std::int64_t tamanho) {
    std::error_code erro;
    const auto espaco = std::filesystem::space(pasta, erro);
    // A failed space query or a size of zero or less skips the test instead of refusing. Example:
    // 500 MB asked with 200 MB available throws with both numbers.
    if (!erro && tamanho > 0 && espaco.available < static_cast<std::uintmax_t>(tamanho)) {
        throw TErroDoNucleo(
            FalhaDaCausa(TCausaDaFalha::DiscoCheio,
                         Falha(TCodigoDaFalha::EspacoDoDownload,
                               {static_cast<std::int64_t>(espaco.available), tamanho})));
    }
}

}  // namespace

void ConferirAntesDeBaixar(const TPedidoDoPacote& pedido) {
    const std::filesystem::path pasta = PastaExistente(pedido.Pasta);
    std::error_code erro;
    if (!std::filesystem::is_directory(pasta, erro)) {
        return;  // a file where a folder must go: installing says so, in its own stage
    }
    ConferirGravacao(pasta);
    ConferirEspaco(pasta, pedido.Arquivo.Size);
    // This uses pedido.Pasta, not the existing ancestor, because the executable can only be open
    // where it is installed; a mode without an executable skips the test.
    if (const auto executavel = ExecutavelDoModo(pedido.Modo);
        executavel && ArquivoEmUso(pedido.Pasta / CaminhoDeUtf8(executavel->Nome))) {
        throw TErroDoNucleo(FalhaDaCausa(TCausaDaFalha::ArquivoEmUso, executavel->Nome));
    }
}
