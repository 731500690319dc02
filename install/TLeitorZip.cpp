#include "install/TLeitorZip.h"

#include "net/TextosDoNucleo.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace {

constexpr std::size_t kBloco = 64 * 1024;

[[noreturn]] void ZipInvalido() {
    throw std::runtime_error(kZipInvalido);
}

int Abrir(archive* leitor, const std::filesystem::path& arquivo) {
#ifdef _WIN32
    return archive_read_open_filename_w(leitor, arquivo.c_str(), kBloco);
#else
    return archive_read_open_filename(leitor, arquivo.c_str(), kBloco);
#endif
}

}  // namespace

void TLeitorZip::TLiberar::operator()(archive* leitor) const {
    archive_read_free(leitor);
}

TLeitorZip::TLeitorZip(const std::filesystem::path& arquivo) : FLeitor(archive_read_new()) {
    if (!FLeitor) {
        throw std::bad_alloc();
    }
    if (archive_read_support_format_zip(FLeitor.get()) != ARCHIVE_OK ||
        Abrir(FLeitor.get(), arquivo) != ARCHIVE_OK) {
        ZipInvalido();
    }
}

bool TLeitorZip::Proxima() {
    const int resultado = archive_read_next_header(FLeitor.get(), &FEntrada);
    if (resultado == ARCHIVE_EOF) {
        FEntrada = nullptr;
        return false;
    }
    if (resultado != ARCHIVE_OK) {
        ZipInvalido();
    }
    return true;
}

std::string TLeitorZip::Caminho() const {
    const char* caminho = archive_entry_pathname_utf8(FEntrada);
    if (caminho == nullptr) {
        ZipInvalido();
    }
    return caminho;
}
