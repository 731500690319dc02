#include "install/PacoteZip.h"

#include "install/Caminhos.h"
#include "install/PartesDaEntrada.h"
#include "install/TLeitorZip.h"
#include "net/TextosDeFalha.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct TLiberarEscritor {
    void operator()(archive* escritor) const { archive_write_free(escritor); }
};
using TEscritorEmDisco = std::unique_ptr<archive, TLiberarEscritor>;

void ValidarAtalho(const std::string& caminho, const std::string& alvo) {
    if (alvo.empty()) {
        return;
    }
    try {
        PartesDaEntrada(alvo);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("O ZIP contém um atalho que sai da pasta: " + caminho + " -> " +
                                 alvo);
    }
}

void ValidarEntrada(const TLeitorZip& leitor) {
    const std::string caminho = leitor.Caminho();
    PartesDaEntrada(caminho);
    ValidarAtalho(caminho, leitor.AlvoDoAtalho());
}

[[noreturn]] void FalharAoExtrair(const std::string& caminho, archive* origem) {
    // The disk's own faults (full, denied, in use) read better from the table than libarchive's;
    // its format errors also come as errno values, and keep libarchive's words.
    if (const std::error_code erro(archive_errno(origem), std::generic_category());
        erro.value() > 0 && CausaDoSistema(erro) != TCausaDaFalha::OutraFalhaDeArquivo) {
        throw std::runtime_error("Falha ao extrair " + caminho + ": " +
                                 TextoDaFalhaDoSistema(erro));
    }
    const char* mensagem = archive_error_string(origem);
    throw std::runtime_error("Falha ao extrair " + caminho + ": " +
                             (mensagem != nullptr ? mensagem : "erro desconhecido"));
}

std::filesystem::path PastaCanonica(const std::filesystem::path& pasta) {
    std::error_code erro;
    auto canonica = std::filesystem::canonical(pasta, erro);
    if (erro) {
        throw std::runtime_error("Não foi possível abrir a pasta: " + Utf8DeCaminho(pasta) + ". " +
                                 TextoDaFalhaDoSistema(erro));
    }
    return canonica;
}

TEscritorEmDisco CriarEscritor() {
    TEscritorEmDisco escritor(archive_write_disk_new());
    if (!escritor) {
        throw std::bad_alloc();
    }
    // The destinations built below are absolute by construction, so NOABSOLUTEPATHS would
    // refuse every one of them; the archive's own absolute paths were refused on validation.
    if (archive_write_disk_set_options(
            escritor.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS) !=
        ARCHIVE_OK) {
        FalharAoExtrair("o pacote", escritor.get());
    }
    return escritor;
}

std::filesystem::path DestinoNaPasta(const std::filesystem::path& raiz,
                                     const std::vector<std::string>& partes) {
    std::filesystem::path destino = raiz;
    for (const auto& parte : partes) {
        destino /= CaminhoDeUtf8(parte);
    }
    return destino;
}

// libarchive resolves a relative path against the working folder, which we never change.
void ApontarPara(archive_entry* entrada, const std::filesystem::path& destino) {
#ifdef _WIN32
    archive_entry_copy_pathname_w(entrada, destino.c_str());
#else
    archive_entry_copy_pathname(entrada, destino.c_str());
#endif
}

void CopiarDados(archive* leitor, archive* escritor, const std::string& caminho) {
    const void* bloco = nullptr;
    std::size_t tamanho = 0;
    la_int64_t deslocamento = 0;
    for (;;) {
        const int lido = archive_read_data_block(leitor, &bloco, &tamanho, &deslocamento);
        if (lido == ARCHIVE_EOF) {
            return;
        }
        if (lido < ARCHIVE_WARN) {
            FalharAoExtrair(caminho, leitor);
        }
        if (archive_write_data_block(escritor, bloco, tamanho, deslocamento) < ARCHIVE_WARN) {
            FalharAoExtrair(caminho, escritor);
        }
    }
}

void GravarEntrada(const TLeitorZip& leitor, archive* escritor, const std::filesystem::path& raiz) {
    const std::string caminho = leitor.Caminho();
    const auto partes = PartesDaEntrada(caminho);
    if (partes.empty()) {
        return;  // "./": the folder itself
    }
    ApontarPara(leitor.Entrada(), DestinoNaPasta(raiz, partes));
    if (archive_write_header(escritor, leitor.Entrada()) < ARCHIVE_WARN) {
        FalharAoExtrair(caminho, escritor);
    }
    CopiarDados(leitor.Handle(), escritor, caminho);
    if (archive_write_finish_entry(escritor) < ARCHIVE_WARN) {
        FalharAoExtrair(caminho, escritor);
    }
}

}  // namespace

void ValidarPacoteZip(const std::filesystem::path& pacote) {
    TLeitorZip leitor(pacote);
    while (leitor.Proxima()) {
        ValidarEntrada(leitor);
    }
}

void ExtrairZip(const std::filesystem::path& pacote, const std::filesystem::path& pasta) {
    ValidarPacoteZip(pacote);
    const std::filesystem::path raiz = PastaCanonica(pasta);
    TLeitorZip leitor(pacote);
    const TEscritorEmDisco escritor = CriarEscritor();
    while (leitor.Proxima()) {
        GravarEntrada(leitor, escritor.get(), raiz);
    }
    if (archive_write_close(escritor.get()) < ARCHIVE_WARN) {
        FalharAoExtrair("o pacote", escritor.get());
    }
}
