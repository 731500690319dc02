/*
 * Validates a ZIP by walking its entry headers with TLeitorZip, without extracting anything. Each
 * entry's path goes through PartesDaEntrada, only regular files and folders are allowed, and the
 * declared sizes are summed against kLimiteDescompactado. A failure to open the package is
 * reported as ZipInvalido.
 */
#include "install/PacoteZip.h"

#include "install/PartesDaEntrada.h"
#include "install/TLeitorZip.h"
#include "net/TErroDoNucleo.h"
#include "platform/TArquivoProprio.h"

#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <system_error>

namespace {

std::uint64_t TamanhoDeclarado(const TLeitorZip& leitor) {
    archive_entry* entrada = leitor.Entrada();
    // Folders add nothing to the total.
    if (archive_entry_filetype(entrada) == AE_IFDIR) {
        return 0;
    }
    if (archive_entry_filetype(entrada) != AE_IFREG) {
        throw TErroDoNucleo(TCodigoDaFalha::EntradaQueNaoEArquivo, {leitor.Caminho()});
    }
    // A size that is missing or negative cannot be counted toward the limit, so the whole archive
    // is refused.
    if (!archive_entry_size_is_set(entrada) || archive_entry_size(entrada) < 0) {
        throw TErroDoNucleo(TCodigoDaFalha::ZipInvalido);
    }
    return static_cast<std::uint64_t>(archive_entry_size(entrada));
}

}  // namespace

std::unique_ptr<TArquivoProprio> AbrirPacoteZip(const std::filesystem::path& pacote) {
    try {
        return TArquivoProprio::AbrirParaLer(pacote);
    } catch (const std::system_error&) {
        throw TErroDoNucleo(TCodigoDaFalha::ZipInvalido);
    }
}

std::uint64_t ValidarPacoteZip(const std::filesystem::path& pacote) {
    return ValidarPacoteZip(*AbrirPacoteZip(pacote));
}

std::uint64_t ValidarPacoteZip(const TArquivoProprio& pacote) {
    TLeitorZip leitor(pacote);
    std::uint64_t total = 0;
    while (leitor.Proxima()) {
        // The parts are discarded; the call is made only for its throws.
        PartesDaEntrada(leitor.Caminho());
        const std::uint64_t tamanho = TamanhoDeclarado(leitor);
        // Written as a subtraction because total never exceeds the limit, so the difference cannot
        // wrap. For example, with 1.5 GiB already counted, any entry over 0.5 GiB is refused.
        if (tamanho > kLimiteDescompactado - total) {
            throw TErroDoNucleo(TCodigoDaFalha::ZipGrandeDemais);
        }
        total += tamanho;
    }
    return total;
}
