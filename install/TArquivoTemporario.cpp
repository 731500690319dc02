/*
 * Manages a download's temporary file. Its name comes from the destination's name. Abrir either
 * resumes a partial file or replaces whatever is at the name with a newly created file. Confirmar
 * puts the file on the disk and renames it over the destination through its handle. The destructor
 * closes the file and removes it unless Confirmar or Preservar set FConfirmado.
 * CopiarPorTemporario follows the same sequence to copy from an open file. Failures become a
 * TErroDoNucleo naming the destination, with the system error inside.
 */
#include "install/TArquivoTemporario.h"

#include "install/Caminhos.h"
#include "net/TErroDoNucleo.h"
#include "platform/TArquivoProprio.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace {

// FNV-1a: short, stable across runs and systems, and plenty to tell a folder's files apart.
std::uint64_t Hash(std::string_view texto) {
    // These are the 64-bit FNV offset basis and prime. Each byte is taken as unsigned, so
    // non-ASCII names hash the same wherever char is signed.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : texto) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

[[noreturn]] void Falhar(TCodigoDaFalha codigo, const std::filesystem::path& destino,
                         const std::error_code& erro) {
    throw TErroDoNucleo(codigo, {Utf8DeCaminho(destino)}, FalhaDoSistema(erro));
}

}  // namespace

std::filesystem::path CaminhoTemporarioDe(const std::filesystem::path& destino) {
    char hash[16];
    // Keeps the top 48 bits of the hash, printed as 12 zero-padded hex digits; the 16-byte buffer
    // holds them and the NUL.
    std::snprintf(hash, sizeof hash, "%012llx",
                  static_cast<unsigned long long>(Hash(Utf8DeCaminho(destino.filename())) >> 16));
    // Only the file name is hashed, so the same name in two folders gets the same temporary name
    // in each of them.
    return destino.parent_path() / (std::string(".korvane-") + hash + ".part");
}

TArquivoTemporario::TArquivoTemporario(const std::filesystem::path& destino) : FDestino(destino) {
    // The system stops a name at a NUL: the rename would go to another name.
    if (destino.native().find(std::filesystem::path::value_type{}) !=
        std::filesystem::path::string_type::npos) {
        throw TErroDoNucleo(TCodigoDaFalha::DestinoComControle);
    }
    FCaminho = CaminhoTemporarioDe(destino);
}

TArquivoTemporario::~TArquivoTemporario() {
    // The handle is closed before the removal.
    FArquivo.reset();
    if (!FConfirmado) {
        std::error_code ignorado;
        std::filesystem::remove(FCaminho, ignorado);
    }
}

std::int64_t TArquivoTemporario::Abrir(bool continuar) {
    FArquivo.reset();
    if (continuar) {
        FArquivo = TArquivoProprio::Reabrir(FCaminho);
        // When Reabrir returns nothing usable, the code falls through and creates a fresh file.
        if (FArquivo) {
            const auto fim = FArquivo->Saida().tellp();
            // An empty partial file counts as none: it is closed and replaced as a new start, and
            // 0 is returned.
            if (fim > 0) {
                return static_cast<std::int64_t>(fim);
            }
            FArquivo.reset();
        }
    }
    // Whatever is at the name (a link, a second name of another file) goes, not its target.
    std::error_code erro;
    // A failed removal is ignored; Criar then reports any problem that remains at the name.
    std::filesystem::remove(FCaminho, erro);
    try {
        FArquivo = TArquivoProprio::Criar(FCaminho);
    } catch (const std::system_error& falha) {
        Falhar(TCodigoDaFalha::ArquivoNaoCriado, FDestino, falha.code());
    }
    return 0;
}

std::ostream& TArquivoTemporario::Saida() {
    return FArquivo->Saida();
}

void TArquivoTemporario::Cortar(std::uintmax_t tamanho) {
    if (const std::error_code erro = FArquivo->Cortar(tamanho)) {
        Falhar(TCodigoDaFalha::ArquivoNaoGravado, FDestino, erro);
    }
}

std::unique_ptr<TArquivoProprio> TArquivoTemporario::Confirmar() {
    // With no open file (Abrir never called, or an earlier Confirmar failed) this fails as
    // bad_file_descriptor instead of dereferencing null.
    std::error_code erro =
        FArquivo ? FArquivo->GravarNoDisco() : std::make_error_code(std::errc::bad_file_descriptor);
    if (!erro) {
        erro = FArquivo->Renomear(FDestino);
    }
    // On failure the handle is closed and FConfirmado stays false, so the destructor removes the
    // temporary.
    if (erro) {
        FArquivo.reset();
        Falhar(TCodigoDaFalha::ArquivoNaoSubstituido, FDestino, erro);
    }
    FConfirmado = true;
    // The open file passes to the caller, and FArquivo is empty afterwards.
    return std::move(FArquivo);
}

void CopiarPorTemporario(const TArquivoProprio& origem, const std::filesystem::path& destino) {
    TArquivoTemporario temporario(destino);
    temporario.Abrir(false);
    std::ostream& saida = temporario.Saida();
    std::vector<char> bloco(1 << 16);
    try {
        std::uint64_t lidos = 0;
        // Reads from offset lidos, which grows by each count; a count of zero ends the copy.
        while (const std::size_t n = origem.LerEm(lidos, bloco.data(), bloco.size())) {
            // errno is cleared so a failed write reports the errno it set, with EIO when the
            // stream failed without setting one.
            errno = 0;
            if (!saida.write(bloco.data(), static_cast<std::streamsize>(n))) {
                throw std::system_error(errno != 0 ? errno : EIO, std::generic_category());
            }
            lidos += n;
        }
        errno = 0;
        if (!saida.flush()) {
            throw std::system_error(errno != 0 ? errno : EIO, std::generic_category());
        }
    } catch (const std::system_error& falha) {
        throw TErroDoNucleo(FalhaDoSistema(falha.code()));
    }
    // Reached only after a successful flush. If anything threw earlier, the temporary's destructor
    // removes the partial copy and destino is left as it was.
    temporario.Confirmar();
}
