/*
 * Gives tests file helpers: write and read whole files in binary, list a tree as sorted relative
 * names, capture an exception's message, and build ZIP archives with libarchive. CriarZip opens a
 * zip writer, flags names as UTF-8, writes each TEntradaDeTeste in the given order as a link,
 * folder or regular file, and closes the archive. Each libarchive status goes through Exigir,
 * which turns a failure into std::runtime_error carrying libarchive's message. The unique_ptr
 * deleters free the writer and every entry even when an exception leaves early.
 */
#include "tests/unit/install/ArquivosDeTeste.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

struct TLiberarZip {
    void operator()(archive* zip) const { archive_write_free(zip); }
};
struct TLiberarEntrada {
    void operator()(archive_entry* entrada) const { archive_entry_free(entrada); }
};

// zip must be live when called, since its error string is read to build the message.
void Exigir(bool ok, archive* zip) {
    if (!ok) {
        throw std::runtime_error(std::string("libarchive: ") + archive_error_string(zip));
    }
}

// The kind is chosen in a fixed order: a non-empty Atalho makes a link even if the path ends in
// '/'; otherwise a trailing '/' makes a folder; anything else is a regular file.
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
        // The size is set before the header is written, since libarchive takes no more data for an
        // entry than the size its header declares.
        archive_entry_set_size(entrada.get(), static_cast<la_int64_t>(dados.Conteudo.size()));
    }
    // Every entry, link and folder alike, gets mode 0755.
    archive_entry_set_perm(entrada.get(), 0755);
    Exigir(archive_write_header(zip, entrada.get()) == ARCHIVE_OK, zip);
    // Only regular files carry data; links and folders are a header alone.
    if (archive_entry_filetype(entrada.get()) == AE_IFREG) {
        const auto escritos = archive_write_data(zip, dados.Conteudo.data(), dados.Conteudo.size());
        // A short write counts as a failure, not just a negative return.
        Exigir(escritos == static_cast<la_ssize_t>(dados.Conteudo.size()), zip);
    }
}

}  // namespace

void Escrever(const std::filesystem::path& arquivo, const std::string& conteudo) {
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << conteudo;
    // Checks the flush, so a failed write throws here rather than going unnoticed.
    if (!saida.flush()) {
        throw std::runtime_error("não gravou " + arquivo.string());
    }
}

std::string Ler(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        throw std::runtime_error("não leu " + arquivo.string());
    }
    // Reads to end of file byte by byte, so embedded NULs and non-UTF-8 bytes come back unchanged.
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Listar(const std::filesystem::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& item : std::filesystem::recursive_directory_iterator(pasta)) {
        // generic_string uses '/' on every platform, and folders get a trailing '/', so expected
        // lists have one form everywhere.
        std::string nome = item.path().lexically_relative(pasta).generic_string();
        if (item.is_directory()) {
            nome += '/';
        }
        nomes.push_back(nome);
    }
    // The directory iterator's order is unspecified; sorting makes comparisons stable.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

std::string ErroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& erro) {
        // Only std::exception is caught; any other thrown type passes through to the test.
        return erro.what();
    }
    return {};
}

void CriarZip(const std::filesystem::path& arquivo, const std::vector<TEntradaDeTeste>& entradas) {
    const std::unique_ptr<archive, TLiberarZip> zip(archive_write_new());
    Exigir(archive_write_set_format_zip(zip.get()) == ARCHIVE_OK, zip.get());
    // Names flagged as UTF-8, as current Windows tools write them.
    Exigir(archive_write_set_format_option(zip.get(), "zip", "hdrcharset", "UTF-8") == ARCHIVE_OK,
           zip.get());
    Exigir(archive_write_open_filename(zip.get(), arquivo.c_str()) == ARCHIVE_OK, zip.get());
    for (const auto& entrada : entradas) {
        GravarEntrada(zip.get(), entrada);
    }
    // A failure on close is reported too, not only failures while writing.
    Exigir(archive_write_close(zip.get()) == ARCHIVE_OK, zip.get());
}
