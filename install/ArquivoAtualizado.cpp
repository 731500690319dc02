#include "install/ArquivoAtualizado.h"

#include "install/VerificarDigest.h"
#include "platform/TArquivoProprio.h"

#include <exception>

// Decides whether a file already at destino can be kept instead of downloaded, by opening it and
// checking it against the published SHA-256, or failing that the published size, and then the
// published check.
bool ArquivoJaAtualizado(const std::filesystem::path& destino,
                         const TConteudoPublicado& publicado) {
    const bool temSha256 = TemSha256(publicado.Digest);
    std::error_code erro;
    // symlink_status does not follow links, so a symbolic link at destino is never taken as up to
    // date.
    if ((!temSha256 && !publicado.Conferir) ||
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(destino, erro))) {
        return false;
    }
    // Any refusal only means the file is fetched anew, and that download says what is wrong.
    try {
        const auto arquivo = TArquivoProprio::AbrirParaLer(destino);
        if (temSha256) {
            VerificarDigest(*arquivo, publicado);
        } else if (publicado.Tamanho && *publicado.Tamanho >= 0 &&
                   arquivo->Tamanho() != static_cast<std::uint64_t>(*publicado.Tamanho)) {
            return false;
        }
        if (publicado.Conferir) {
            publicado.Conferir(*arquivo);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
