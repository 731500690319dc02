/*
 * Connects libarchive's ZIP reader to a TArquivoProprio through read, seek and skip callbacks that
 * keep their own offset in TFonte, so reading never depends on the handle's position. The
 * constructor builds the source, registers the callbacks and opens the archive. Proxima then
 * advances header by header, and Caminho names the current entry. libarchive failures here become
 * ZipInvalido; only a failed allocation of the reader throws std::bad_alloc.
 */
#include "install/TLeitorZip.h"

#include "net/TErroDoNucleo.h"
#include "platform/TArquivoProprio.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <new>
#include <system_error>

namespace {

constexpr std::size_t kBloco = 64 * 1024;

[[noreturn]] void ZipInvalido() {
    throw TErroDoNucleo(TCodigoDaFalha::ZipInvalido);
}

}  // namespace

// Read at its own position, so two readers of one handle never meet.
struct TLeitorZip::TFonte {
    const TArquivoProprio& Arquivo;
    std::uint64_t Tamanho = 0;
    std::uint64_t Posicao = 0;
    // One 64 KiB buffer per source; each Ler hands libarchive a pointer into it, which the next
    // Ler overwrites.
    std::unique_ptr<unsigned char[]> Bloco = std::make_unique<unsigned char[]>(kBloco);
};

void TLeitorZip::TLiberar::operator()(archive* leitor) const {
    archive_read_free(leitor);
}

namespace {

using TFonte = TLeitorZip::TFonte;

la_ssize_t Ler(archive* leitor, void* dados, const void** bloco) {
    auto& fonte = *static_cast<TFonte*>(dados);
    try {
        // Reads at Posicao, which Buscar and Pular also move; returning 0 tells libarchive the
        // data has ended.
        const std::size_t lidos = fonte.Arquivo.LerEm(fonte.Posicao, fonte.Bloco.get(), kBloco);
        fonte.Posicao += lidos;
        *bloco = fonte.Bloco.get();
        return static_cast<la_ssize_t>(lidos);
    } catch (const std::system_error& erro) {
        // libarchive gets the system code and text, and -1 makes the read fail.
        archive_set_error(leitor, erro.code().value(), "%s", erro.what());
        return -1;
    }
}

la_int64_t Buscar(archive*, void* dados, la_int64_t deslocamento, int origem) {
    auto& fonte = *static_cast<TFonte*>(dados);
    // Offsets count from the start, the current position or the end, as with fseek: SEEK_END with
    // -22 on a 1000-byte file lands at 978. A result before the start is refused.
    const la_int64_t base = origem == SEEK_SET   ? 0
                            : origem == SEEK_CUR ? static_cast<la_int64_t>(fonte.Posicao)
                                                 : static_cast<la_int64_t>(fonte.Tamanho);
    if (base + deslocamento < 0) {
        return ARCHIVE_FATAL;
    }
    fonte.Posicao = static_cast<std::uint64_t>(base + deslocamento);
    return static_cast<la_int64_t>(fonte.Posicao);
}

la_int64_t Pular(archive*, void* dados, la_int64_t pedido) {
    auto& fonte = *static_cast<TFonte*>(dados);
    // Never skips a negative amount or past the end: 500 asked at position 900 of 1000 skips 100.
    const auto resta = fonte.Tamanho - std::min(fonte.Posicao, fonte.Tamanho);
    const auto pulados =
        std::min(static_cast<std::uint64_t>(std::max<la_int64_t>(pedido, 0)), resta);
    fonte.Posicao += pulados;
    return static_cast<la_int64_t>(pulados);
}

}  // namespace

TLeitorZip::TLeitorZip(const TArquivoProprio& arquivo) {
    try {
        // A size that cannot be read is reported as an invalid ZIP.
        FFonte.reset(new TFonte{arquivo, arquivo.Tamanho()});
    } catch (const std::system_error&) {
        ZipInvalido();
    }
    FLeitor.reset(archive_read_new());
    if (!FLeitor) {
        throw std::bad_alloc();
    }
    archive* const leitor = FLeitor.get();
    // The seek callback lets libarchive move about in the file rather than only stream it; any
    // refusal in setup or opening is reported as an invalid ZIP.
    if (archive_read_support_format_zip(leitor) != ARCHIVE_OK ||
        archive_read_set_callback_data(leitor, FFonte.get()) != ARCHIVE_OK ||
        archive_read_set_read_callback(leitor, Ler) != ARCHIVE_OK ||
        archive_read_set_seek_callback(leitor, Buscar) != ARCHIVE_OK ||
        archive_read_set_skip_callback(leitor, Pular) != ARCHIVE_OK ||
        archive_read_open1(leitor) != ARCHIVE_OK) {
        ZipInvalido();
    }
}

TLeitorZip::~TLeitorZip() = default;

bool TLeitorZip::Proxima() {
    const int resultado = archive_read_next_header(FLeitor.get(), &FEntrada);
    if (resultado == ARCHIVE_EOF) {
        // Cleared so Entrada reports no entry after the end.
        FEntrada = nullptr;
        return false;
    }
    if (resultado != ARCHIVE_OK) {
        ZipInvalido();
    }
    return true;
}

std::string TLeitorZip::Caminho() const {
    // Null when libarchive cannot convert the name to UTF-8, which on POSIX depends on the thread
    // locale FLocale sets.
    const char* caminho = archive_entry_pathname_utf8(FEntrada);
    if (caminho == nullptr) {
        ZipInvalido();
    }
    return caminho;
}
