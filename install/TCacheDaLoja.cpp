/*
 * Keeps files in the shop's shared cache folder under their lower-case SHA-256 hex and hands them
 * back as open handles. Guardar writes each new file into a temporary file in the entries' folder
 * through TCopiaAChegar. When a signature is given, it is written first the same way. Each copy is
 * then moved to its final name without overwriting, so an entry another writer put there first
 * wins, and the name only ever points at a finished copy. AbrirEntrada and LerAssinatura read
 * entries back and treat absence as a miss; MarcarUso updates an entry's time on a hit, Descartar
 * removes the entry and its signature, and ChaveNaLoja turns a published digest into the key they
 * all take.
 */
#include "install/TCacheDaLoja.h"

#include "install/Caminhos.h"
#include "install/ConferirAssinatura.h"
#include "install/NomeAleatorio.h"
#include "install/VerificarDigest.h"
#include "net/TErroDoNucleo.h"
#include "net/TextoAscii.h"
#include "platform/ArquivosCompartilhados.h"
#include "platform/TArquivoProprio.h"

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Turns a system error into the core's exception, so the failures routed through here leave as
// TErroDoNucleo rather than std::system_error.
[[noreturn]] void FalharComCausa(const std::error_code& erro) {
    throw TErroDoNucleo(FalhaDoSistema(erro));
}

// A file of ours in the entries' folder, removed unless it was given its final name.
class TCopiaAChegar {
public:
    // The random suffix makes a clash between writers sharing the folder unlikely; a failure to
    // create the file is rethrown as TErroDoNucleo.
    explicit TCopiaAChegar(const std::filesystem::path& pasta)
        : FCaminho(pasta / (".korvane-" + SufixoAleatorio() + ".part")) {
        try {
            FArquivo = TArquivoProprio::Criar(FCaminho);
        } catch (const std::system_error& falha) {
            FalharComCausa(falha.code());
        }
    }
    // Closes the handle, then removes by name and ignores errors: after a successful DarONome
    // nothing is left at FCaminho, so the named entry is kept, while a copy that lost the race or
    // failed midway is deleted.
    ~TCopiaAChegar() {
        FArquivo.reset();
        std::error_code ignorado;
        std::filesystem::remove(FCaminho, ignorado);
    }
    TCopiaAChegar(const TCopiaAChegar&) = delete;
    TCopiaAChegar& operator=(const TCopiaAChegar&) = delete;

    void Escrever(const char* bytes, std::size_t tamanho) {
        // errno is cleared so a stale value is not reported; when the stream fails without setting
        // it, EIO is reported instead.
        errno = 0;
        if (!FArquivo->Saida().write(bytes, static_cast<std::streamsize>(tamanho))) {
            FalharComCausa({errno != 0 ? errno : EIO, std::generic_category()});
        }
    }

    void Copiar(const TArquivoProprio& origem) {
        // Reads 64 KiB at a time at explicit offsets (lidos) rather than the handle's own
        // position, until LerEm returns 0; read failures leave as TErroDoNucleo.
        std::vector<char> bloco(1 << 16);
        std::uint64_t lidos = 0;
        try {
            while (const std::size_t n = origem.LerEm(lidos, bloco.data(), bloco.size())) {
                Escrever(bloco.data(), n);
                lidos += n;
            }
        } catch (const std::system_error& falha) {
            FalharComCausa(falha.code());
        }
    }

    // True when it took the name; false when an entry was there already (which stays).
    bool DarONome(const std::filesystem::path& destino) {
        // The data is written out and the handle closed before the move, so the final name is only
        // given to a complete copy.
        if (const std::error_code erro = FArquivo->GravarNoDisco()) {
            FalharComCausa(erro);
        }
        FArquivo.reset();
        const std::error_code erro = MoverSemSobrescrever(FCaminho, destino);
        // Someone stored the same name first; their file stays, and this copy is deleted by the
        // destructor.
        if (erro == std::errc::file_exists) {
            return false;
        }
        if (erro) {
            FalharComCausa(erro);
        }
        return true;
    }

private:
    std::filesystem::path FCaminho;
    std::unique_ptr<TArquivoProprio> FArquivo;
};

// symlink_status, not status: a dangling link counts as present, and so does a name whose status
// cannot be read, since that gives a type other than not_found.
bool HaAlgoEm(const std::filesystem::path& caminho) {
    std::error_code erro;
    return std::filesystem::symlink_status(caminho, erro).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

TCacheDaLoja::TCacheDaLoja(std::filesystem::path pasta) : FPasta(std::move(pasta)) {}

// hex is joined as given, with no check of its form.
std::filesystem::path TCacheDaLoja::CaminhoDaEntrada(std::string_view hex) const {
    return PastaDasEntradas() / std::string(hex);
}

std::filesystem::path TCacheDaLoja::CaminhoDaAssinatura(std::string_view hex) const {
    return PastaDasEntradas() / (std::string(hex) + ".minisig");
}

std::filesystem::path TCacheDaLoja::CaminhoDaReivindicacao(std::string_view hex) const {
    return PastaDasEntradas() / (std::string(hex) + ".claim");
}

std::unique_ptr<TArquivoProprio> TCacheDaLoja::AbrirEntrada(std::string_view hex) const {
    const auto caminho = CaminhoDaEntrada(hex);
    try {
        return TArquivoProprio::AbrirParaLer(caminho);
    } catch (const std::system_error& falha) {
        std::error_code erro;
        const auto tipo = std::filesystem::symlink_status(caminho, erro).type();
        // Not there when opened, whatever is there now: another computer may have just put
        // it in, and the next look takes it.
        if (tipo == std::filesystem::file_type::not_found ||
            falha.code() == std::errc::no_such_file_or_directory) {
            return nullptr;
        }
        // A link (refused by the open itself), a folder, a device: never read through.
        if (tipo != std::filesystem::file_type::regular ||
            falha.code() == std::errc::too_many_symbolic_link_levels ||
            falha.code() == std::errc::invalid_argument) {
            throw TEntradaNaoComum(TCodigoDaFalha::EntradaNaoComum, {Utf8DeCaminho(caminho)});
        }
        throw;
    }
}

std::optional<std::string> TCacheDaLoja::LerAssinatura(std::string_view hex) const {
    try {
        const auto arquivo = TArquivoProprio::AbrirParaLer(CaminhoDaAssinatura(hex));
        // An oversized file is treated as absent rather than read, which bounds the memory it can
        // take.
        if (arquivo->Tamanho() > kTamanhoMaximoDaAssinatura) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(arquivo->Tamanho()), '\0');
        // Shrinks to what LerEm returned, in case the file got shorter after Tamanho was read.
        bytes.resize(arquivo->LerEm(0, bytes.data(), bytes.size()));
        return bytes;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

void TCacheDaLoja::MarcarUso(std::string_view hex) const {
    (void)MarcarComoUsado(CaminhoDaEntrada(hex));
}

void TCacheDaLoja::Guardar(std::string_view hex, const TArquivoProprio& arquivo,
                           const std::optional<std::string>& assinatura) const {
    const auto pasta = PastaDasEntradas();
    std::error_code erro;
    // Never the cache's own folder: one that went away (a share offline, a stick pulled out)
    // is not made again on the local disk.
    std::filesystem::create_directory(pasta, erro);
    if (erro) {
        FalharComCausa(erro);
    }
    const auto entrada = CaminhoDaEntrada(hex);
    // Anything at the entry's name ends the call before any writing, so a missing signature is not
    // added to an existing entry.
    if (HaAlgoEm(entrada)) {
        return;
    }
    // A signature already there is kept; if another writer names one first, DarONome's false is
    // ignored and theirs stays.
    if (assinatura && !HaAlgoEm(CaminhoDaAssinatura(hex))) {
        TCopiaAChegar copia(pasta);
        copia.Escrever(assinatura->data(), assinatura->size());
        copia.DarONome(CaminhoDaAssinatura(hex));
    }
    // The signature's copy was destroyed at the end of its block, so this is a separate temporary
    // file.
    TCopiaAChegar copia(pasta);
    copia.Copiar(arquivo);
    copia.DarONome(entrada);
}

void TCacheDaLoja::Descartar(std::string_view hex) const {
    // The entry goes first; a failure on it throws before the signature is tried. A name with
    // nothing at it is no error: remove_all just removes nothing.
    for (const auto& caminho : {CaminhoDaEntrada(hex), CaminhoDaAssinatura(hex)}) {
        std::error_code erro;
        // remove_all: a folder planted at the name goes too, never what a link points to.
        std::filesystem::remove_all(caminho, erro);
        if (erro) {
            FalharComCausa(erro);
        }
    }
}

// No key when TemSha256 rejects the digest. Otherwise the hex after the ':' is lower-cased, so
// "sha256:AB12…" and "sha256:ab12…" share one entry.
std::optional<std::string> ChaveNaLoja(const TConteudoPublicado& publicado) {
    if (!TemSha256(publicado.Digest)) {
        return std::nullopt;
    }
    std::string hex = publicado.Digest.substr(publicado.Digest.find(':') + 1);
    for (char& c : hex) {
        c = MinusculaAscii(c);
    }
    return hex;
}
