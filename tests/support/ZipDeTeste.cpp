/*
 * Builds ZIP files for tests in two ways: CriarZip hands each TEntradaDeTeste to libarchive's
 * writer, while CriarZipCru writes every header byte itself so an entry may carry any mode, CRC or
 * declared size. In the byte-level path, EntradaCrua and EntradaComprimida fill an entry with its
 * true CRC and size (the second after raw deflate). Cabecalho writes the same fields twice, once
 * before each entry's data and once in the central directory, and Extra64 adds the ZIP64 block
 * when a size or offset reaches 32 bits. Failures in either path are thrown as std::runtime_error.
 */
#include "tests/support/ZipDeTeste.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

// These deleters let unique_ptr free the writer and each entry even when Exigir throws partway
// through.
struct TLiberarZip {
    void operator()(archive* zip) const { archive_write_free(zip); }
};
struct TLiberarEntrada {
    void operator()(archive_entry* entrada) const { archive_entry_free(entrada); }
};

// Turns a failed libarchive step into an exception that carries the writer's own error text, so
// the writer must still be alive when this is called.
void Exigir(bool ok, archive* zip) {
    if (!ok) {
        throw std::runtime_error(std::string("libarchive: ") + archive_error_string(zip));
    }
}

// A non-empty Atalho takes priority over a trailing '/', so a link named "x/" stays a link.
// Folders and links get no size and no data, which is why Conteudo is ignored for them. Every
// entry gets mode 0755.
void GravarEntrada(archive* zip, const TEntradaDeTeste& dados) {
    const std::unique_ptr<archive_entry, TLiberarEntrada> entrada(archive_entry_new());
    archive_entry_update_pathname_utf8(entrada.get(), dados.Caminho.c_str());
    if (!dados.Atalho.empty()) {
        archive_entry_set_filetype(entrada.get(), AE_IFLNK);
        archive_entry_set_symlink(entrada.get(), dados.Atalho.c_str());
    } else if (dados.Caminho.ends_with('/')) {
        archive_entry_set_filetype(entrada.get(), AE_IFDIR);
    } else {
        archive_entry_set_filetype(entrada.get(), AE_IFREG);
        archive_entry_set_size(entrada.get(), static_cast<la_int64_t>(dados.Conteudo.size()));
    }
    archive_entry_set_perm(entrada.get(), 0755);
    // The header must be accepted before any data. archive_write_data must then take the whole
    // content in a single call, or the entry counts as failed.
    Exigir(archive_write_header(zip, entrada.get()) == ARCHIVE_OK, zip);
    if (archive_entry_filetype(entrada.get()) == AE_IFREG) {
        const auto escritos = archive_write_data(zip, dados.Conteudo.data(), dados.Conteudo.size());
        Exigir(escritos == static_cast<la_ssize_t>(dados.Conteudo.size()), zip);
    }
}

}  // namespace

void CriarZip(const std::filesystem::path& arquivo, const std::vector<TEntradaDeTeste>& entradas) {
    const std::unique_ptr<archive, TLiberarZip> zip(archive_write_new());
    Exigir(archive_write_set_format_zip(zip.get()) == ARCHIVE_OK, zip.get());
    // Names flagged as UTF-8, as current Windows tools write them.
    Exigir(archive_write_set_format_option(zip.get(), "zip", "hdrcharset", "UTF-8") == ARCHIVE_OK,
           zip.get());
    // The hdrcharset option has to be in place before the file is opened and the entries are
    // written.
    Exigir(archive_write_open_filename(zip.get(), arquivo.c_str()) == ARCHIVE_OK, zip.get());
    for (const auto& entrada : entradas) {
        GravarEntrada(zip.get(), entrada);
    }
    // Closing writes out the end of the archive, so without a successful close the file on disk is
    // incomplete.
    Exigir(archive_write_close(zip.get()) == ARCHIVE_OK, zip.get());
}

namespace {

// Fields are little-endian, as in every ZIP field, so 0x1234 is appended as the bytes 0x34 then
// 0x12. Anexar32 and Anexar64 write their low half first in the same way.
void Anexar16(std::string& saida, std::uint32_t valor) {
    saida += static_cast<char>(valor & 0xff);
    saida += static_cast<char>((valor >> 8) & 0xff);
}

void Anexar32(std::string& saida, std::uint32_t valor) {
    Anexar16(saida, valor & 0xffff);
    Anexar16(saida, valor >> 16);
}

void Anexar64(std::string& saida, std::uint64_t valor) {
    Anexar32(saida, static_cast<std::uint32_t>(valor));
    Anexar32(saida, static_cast<std::uint32_t>(valor >> 32));
}

std::uint32_t Crc32(const std::string& conteudo) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(conteudo.data()),
                                            static_cast<uInt>(conteudo.size())));
}

// Produces raw deflate at level 9; the negative window bits mean no zlib header or trailer. The
// buffer is sized by deflateBound, so a single Z_FINISH call must complete the stream, and any
// result other than Z_STREAM_END throws.
std::string Deflate(const std::string& conteudo) {
    z_stream fluxo{};
    if (deflateInit2(&fluxo, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib");
    }
    std::string saida(deflateBound(&fluxo, static_cast<uLong>(conteudo.size())), '\0');
    fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(conteudo.data()));
    fluxo.avail_in = static_cast<uInt>(conteudo.size());
    fluxo.next_out = reinterpret_cast<Bytef*>(saida.data());
    fluxo.avail_out = static_cast<uInt>(saida.size());
    const int resultado = deflate(&fluxo, Z_FINISH);
    // The output is trimmed to the bytes actually produced before the stream is released.
    saida.resize(fluxo.total_out);
    deflateEnd(&fluxo);
    if (resultado != Z_STREAM_END) {
        throw std::runtime_error("zlib");
    }
    return saida;
}

constexpr std::uint32_t kMaximo32 = 0xffffffffu;

// Gives the value for a 32-bit size or offset field: anything at or above 0xffffffff is written as
// 0xffffffff, which sends a reader to the ZIP64 block.
std::uint32_t Ou64(std::uint64_t valor) {
    return valor >= kMaximo32 ? kMaximo32 : static_cast<std::uint32_t>(valor);
}

// The ZIP64 extra field for the sizes (and offset) that do not fit in 32 bits.
std::string Extra64(const TEntradaCrua& entrada, std::uint64_t deslocamento, bool central) {
    std::string campos;
    // When either size reaches 32 bits, both are written, uncompressed first and stored second.
    // The offset is added only in the central header, because the local header has no offset
    // field.
    if (entrada.Tamanho >= kMaximo32 || entrada.Dados.size() >= kMaximo32) {
        Anexar64(campos, entrada.Tamanho);
        Anexar64(campos, entrada.Dados.size());
    }
    if (central && deslocamento >= kMaximo32) {
        Anexar64(campos, deslocamento);
    }
    if (campos.empty()) {
        return {};
    }
    std::string extra;
    // The block id 1 is followed by the length of the fields after it.
    Anexar16(extra, 0x0001);
    Anexar16(extra, static_cast<std::uint32_t>(campos.size()));
    return extra + campos;
}

// Writes a local header (central false) or a central directory header (central true). Both share
// the middle fields; the central one adds version-made-by before them and comment length, disk,
// attributes and offset after them. A local header is 30 bytes plus the name and the extra block.
void Cabecalho(std::string& saida, const TEntradaCrua& entrada, std::uint64_t deslocamento,
               bool central) {
    const std::string extra = Extra64(entrada, deslocamento, central);
    Anexar32(saida, central ? 0x02014b50 : 0x04034b50);
    if (central) {
        Anexar16(saida, (3u << 8) | 45);  // made on Unix, so the mode counts
    }
    Anexar16(saida, 45);
    Anexar16(saida, 0);
    Anexar16(saida, entrada.Comprimido ? 8 : 0);
    Anexar32(saida, 0);  // time and date
    Anexar32(saida, entrada.Crc);
    Anexar32(saida, Ou64(entrada.Dados.size()));
    Anexar32(saida, Ou64(entrada.Tamanho));
    Anexar16(saida, static_cast<std::uint32_t>(entrada.Caminho.size()));
    Anexar16(saida, static_cast<std::uint32_t>(extra.size()));
    if (central) {
        Anexar16(saida, 0);  // comment
        Anexar16(saida, 0);  // disk
        Anexar16(saida, 0);  // internal attributes
        // The Unix mode sits in the upper 16 bits of the external attributes, so 0100644 becomes
        // 0x81A40000.
        Anexar32(saida, entrada.ModoUnix << 16);
        Anexar32(saida, Ou64(deslocamento));
    }
    saida += entrada.Caminho;
    saida += extra;
}

}  // namespace

TEntradaCrua EntradaCrua(std::string caminho, const std::string& conteudo, std::uint32_t modoUnix) {
    return {std::move(caminho), conteudo, Crc32(conteudo), conteudo.size(), false, modoUnix};
}

TEntradaCrua EntradaComprimida(std::string caminho, const std::string& conteudo) {
    return {std::move(caminho), Deflate(conteudo), Crc32(conteudo), conteudo.size(), true};
}

// Writes each local header and its data in order, recording where each entry starts, then writes
// the central directory and the end record. For example, entry "a" with 3 stored bytes takes 30 +
// 1 + 3 = 34 bytes, so the next header starts at offset 34. The end record gives the entry count
// twice, the directory's size, and posicao, where the directory begins.
void CriarZipCru(const std::filesystem::path& arquivo, const std::vector<TEntradaCrua>& entradas) {
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    std::vector<std::uint64_t> deslocamentos;
    std::uint64_t posicao = 0;
    for (const auto& entrada : entradas) {
        deslocamentos.push_back(posicao);
        std::string local;
        Cabecalho(local, entrada, posicao, false);
        saida.write(local.data(), static_cast<std::streamsize>(local.size()));
        saida.write(entrada.Dados.data(), static_cast<std::streamsize>(entrada.Dados.size()));
        posicao += local.size() + entrada.Dados.size();
    }
    std::string central;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        Cabecalho(central, entradas[i], deslocamentos[i], true);
    }
    std::string fim;
    Anexar32(fim, 0x06054b50);
    Anexar32(fim, 0);
    Anexar16(fim, static_cast<std::uint32_t>(entradas.size()));
    Anexar16(fim, static_cast<std::uint32_t>(entradas.size()));
    Anexar32(fim, static_cast<std::uint32_t>(central.size()));
    Anexar32(fim, static_cast<std::uint32_t>(posicao));
    Anexar16(fim, 0);
    saida << central << fim;
    // A failed open or write leaves the stream in a failed state, so this single check reports any
    // of them.
    if (!saida.flush()) {
        throw std::runtime_error("não gravou " + arquivo.string());
    }
}
