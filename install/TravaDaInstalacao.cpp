/*
 * Turns exclusive lock files into the installer's two locks: one per target folder, kept inside
 * that folder, and one per package, kept beside the package file. A lock file that cannot be
 * created becomes ArquivoNaoCriado. A lock that another holder already has gives null from the
 * Tentar forms, or the given busy failure from the Travar forms, which name the folder or package
 * rather than the lock file.
 */
#include "install/TravaDaInstalacao.h"

#include "install/Caminhos.h"
#include "net/TErroDoNucleo.h"
#include "platform/TTravaExclusiva.h"

#include <system_error>

namespace {

// A null from TTravaExclusiva::Tentar means the lock is held elsewhere and passes through
// unchanged; only a system error becomes a failure here.
std::unique_ptr<TTravaExclusiva> Tentar(const std::filesystem::path& arquivo) {
    try {
        return TTravaExclusiva::Tentar(arquivo);
    } catch (const std::system_error& erro) {
        throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoCriado, {Utf8DeCaminho(arquivo)},
                            FalhaDoSistema(erro.code()));
    }
}

std::filesystem::path ArquivoDaTravaDaPasta(const std::filesystem::path& pasta) {
    return pasta / ".korvane-instalacao.lock";
}

std::unique_ptr<TTravaExclusiva> Travar(const std::filesystem::path& arquivo,
                                        TCodigoDaFalha ocupado, const std::filesystem::path& qual) {
    auto trava = Tentar(arquivo);
    if (!trava) {
        throw TErroDoNucleo(ocupado, {Utf8DeCaminho(qual)});
    }
    return trava;
}

}  // namespace

std::unique_ptr<TTravaExclusiva> TravarPasta(const std::filesystem::path& pasta) {
    return Travar(ArquivoDaTravaDaPasta(pasta), TCodigoDaFalha::PastaEmUso, pasta);
}

std::unique_ptr<TTravaExclusiva> TentarTravarPasta(const std::filesystem::path& pasta) {
    return Tentar(ArquivoDaTravaDaPasta(pasta));
}

std::unique_ptr<TTravaExclusiva> TravarPacote(const std::filesystem::path& pacote) {
    // For the package "erp_update.zip" this gives ".korvane-erp_update.zip.lock" in the same
    // folder, so each package name gets its own lock.
    std::filesystem::path arquivo = pacote.parent_path() / ".korvane-";
    arquivo += pacote.filename();
    arquivo += ".lock";
    return Travar(arquivo, TCodigoDaFalha::PacoteEmUso, pacote);
}
