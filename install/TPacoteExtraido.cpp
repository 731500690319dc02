/*
 * Installs a ZIP package into a folder in two phases. The constructor validates the package,
 * checks free space and extracts it with libarchive into a staging folder, Novos().
 * MoverParaOLugar checks every item against what stands at its name, then moves each into place,
 * setting aside under Antigos() any file it replaces. Each step is recorded in a TPasso so
 * Desfazer can undo them newest first when one fails. ItensDoDiario, TemArquivo and TemNome
 * inspect the staged items.
 */
#include "install/TPacoteExtraido.h"

#include "install/Caminhos.h"
#include "install/PacoteZip.h"
#include "install/PartesDaEntrada.h"
#include "install/TLeitorZip.h"
#include "net/TCausaDaFalha.h"
#include "net/TErroDoNucleo.h"
#include "net/TextoAscii.h"
#include "platform/CaminhoCompleto.h"
#include "platform/TArquivoProprio.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <memory>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TLiberarEscritor {
    void operator()(archive* escritor) const { archive_write_free(escritor); }
};
using TEscritorEmDisco = std::unique_ptr<archive, TLiberarEscritor>;

TFalha PorQueNaoExtraiu(archive* origem) {
    // The disk's own faults (full, denied, in use) read better from the table than libarchive's;
    // its format errors also come as errno values, and keep libarchive's words.
    if (const std::error_code erro(archive_errno(origem), std::generic_category());
        erro.value() > 0 && CausaDoSistema(erro) != TCausaDaFalha::OutraFalhaDeArquivo) {
        return FalhaDoSistema(erro);
    }
    const char* mensagem = archive_error_string(origem);
    return mensagem != nullptr ? Falha(TCodigoDaFalha::Detalhe, {std::string(mensagem)})
                               : Falha(TCodigoDaFalha::ErroDesconhecido);
}

[[noreturn]] void FalharAoExtrair(const std::string& caminho, archive* origem) {
    throw TErroDoNucleo(TCodigoDaFalha::Extracao, {caminho}, PorQueNaoExtraiu(origem));
}

[[noreturn]] void FalharAoExtrairOPacote(archive* origem) {
    throw TErroDoNucleo(TCodigoDaFalha::ExtracaoDoPacote, {}, PorQueNaoExtraiu(origem));
}

[[noreturn]] void FalharNoCaminho(TCodigoDaFalha codigo, const fs::path& caminho,
                                  const std::error_code& erro) {
    throw TErroDoNucleo(codigo, {Utf8DeCaminho(caminho)}, FalhaDoSistema(erro));
}

fs::path PastaCanonica(const fs::path& pasta) {
    std::error_code erro;
    auto canonica = CaminhoCanonico(pasta, erro);
    if (erro) {
        FalharNoCaminho(TCodigoDaFalha::PastaNaoAberta, pasta, erro);
    }
    return canonica;
}

// Rounds up to whole MiB: 1 byte gives 1, 1048576 gives 1, 1048577 gives 2.
std::uint64_t MegabytesAcima(std::uint64_t bytes) {
    return (bytes + (1u << 20) - 1) >> 20;
}

void ExigirEspaco(const fs::path& pasta, std::uint64_t necessario) {
    std::error_code erro;
    const fs::space_info espaco = fs::space(pasta, erro);
    // If the free space cannot be read, the test is skipped; the message gives the need rounded up
    // and what is free rounded down, in MiB.
    if (!erro && espaco.available < necessario) {
        throw TErroDoNucleo(TCodigoDaFalha::EspacoInsuficiente,
                            {static_cast<std::int64_t>(MegabytesAcima(necessario)),
                             static_cast<std::int64_t>(espaco.available >> 20)});
    }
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
        FalharAoExtrairOPacote(escritor.get());
    }
    return escritor;
}

// Appends the entry's parts one by one below raiz: {"bin", "a.dll"} gives raiz/bin/a.dll.
fs::path DestinoNaPasta(const fs::path& raiz, const std::vector<std::string>& partes) {
    fs::path destino = raiz;
    for (const auto& parte : partes) {
        destino /= CaminhoDeUtf8(parte);
    }
    return destino;
}

// libarchive resolves a relative path against the working folder, which we never change.
// Modes from the archive could lock us out of our own folder, so only the execute bits count.
void Preparar(archive_entry* entrada, const fs::path& destino) {
#ifdef _WIN32
    archive_entry_copy_pathname_w(entrada, destino.c_str());
#else
    archive_entry_copy_pathname(entrada, destino.c_str());
#endif
    const bool pasta = archive_entry_filetype(entrada) == AE_IFDIR;
    // Folders are always 0755; files get 0644 plus the archive's execute bits, so 0777 becomes
    // 0755 and 0600 becomes 0644.
    archive_entry_set_perm(entrada, pasta ? 0755 : 0644 | (archive_entry_perm(entrada) & 0111));
}

void CopiarDados(archive* leitor, archive* escritor, const std::string& caminho,
                 la_int64_t declarado) {
    const void* bloco = nullptr;
    std::size_t tamanho = 0;
    la_int64_t deslocamento = 0;
    for (;;) {
        // deslocamento tells where the block goes in the file; writing at it keeps any gaps in
        // place.
        const int lido = archive_read_data_block(leitor, &bloco, &tamanho, &deslocamento);
        if (lido == ARCHIVE_EOF) {
            return;
        }
        if (lido != ARCHIVE_OK) {
            FalharAoExtrair(caminho, leitor);
        }
        // The declared sizes passed the limit and the free-space test; the data must keep to them.
        if (deslocamento + static_cast<la_int64_t>(tamanho) > declarado) {
            throw TErroDoNucleo(TCodigoDaFalha::DadosAlemDoDeclarado, {caminho});
        }
        if (archive_write_data_block(escritor, bloco, tamanho, deslocamento) != ARCHIVE_OK) {
            FalharAoExtrair(caminho, escritor);
        }
    }
}

void GravarEntrada(const TLeitorZip& leitor, archive* escritor, const fs::path& raiz) {
    const std::string caminho = leitor.Caminho();
    const auto partes = PartesDaEntrada(caminho);
    if (partes.empty()) {
        return;  // "./": the folder itself
    }
    // Taken from the header: the size CopiarDados holds the data to.
    const la_int64_t declarado = archive_entry_size(leitor.Entrada());
    Preparar(leitor.Entrada(), DestinoNaPasta(raiz, partes));
    // Creates the file or folder at the rewritten absolute path under raiz.
    if (archive_write_header(escritor, leitor.Entrada()) != ARCHIVE_OK) {
        FalharAoExtrair(caminho, escritor);
    }
    CopiarDados(leitor.Handle(), escritor, caminho, declarado);
    if (archive_write_finish_entry(escritor) != ARCHIVE_OK) {
        FalharAoExtrair(caminho, escritor);
    }
}

void Extrair(const TArquivoProprio& pacote, const fs::path& raiz,
             const TCancelamento& cancelamento) {
    TLeitorZip leitor(pacote);
    const TEscritorEmDisco escritor = CriarEscritor();
    while (leitor.Proxima()) {
        // Checked before each entry; entries already written stay in the staging folder when it
        // throws.
        if (cancelamento.Cancelado()) {
            throw TErroDoNucleo(TCodigoDaFalha::InstalacaoCancelada);
        }
        GravarEntrada(leitor, escritor.get(), raiz);
    }
    // Closing can still fail, and that failure is reported for the package as a whole rather than
    // for an entry.
    if (archive_write_close(escritor.get()) != ARCHIVE_OK) {
        FalharAoExtrairOPacote(escritor.get());
    }
}

// Folders come before what they hold.
std::vector<TPacoteExtraido::TItem> ItensExtraidos(const fs::path& novos) {
    std::vector<TPacoteExtraido::TItem> itens;
    std::error_code erro;
    // The error_code overloads stop at the first failure, which is thrown with the folder's name;
    // paths are kept relative to novos.
    for (fs::recursive_directory_iterator item(novos, erro), fim; !erro && item != fim;
         item.increment(erro)) {
        itens.push_back({item->path().lexically_relative(novos), item->is_directory()});
    }
    if (erro) {
        FalharNoCaminho(TCodigoDaFalha::PastaNaoAberta, novos, erro);
    }
    return itens;
}

// The throwing overloads would say it in English.
void CriarPastas(const fs::path& pasta) {
    std::error_code erro;
    fs::create_directories(pasta, erro);
    if (erro) {
        FalharNoCaminho(TCodigoDaFalha::PastaNaoCriada, pasta, erro);
    }
}

void ExigirLugarLivre(const fs::path& pasta, const TPacoteExtraido::TItem& item) {
    std::error_code erro;
    const fs::file_status atual = fs::symlink_status(pasta / item.Relativo, erro);
    // An error reading the status counts as nothing there.
    if (!fs::exists(atual)) {
        return;
    }
    const bool ehPasta = fs::is_directory(atual);
    // Only a change of kind is refused: a file where a folder stands, or the reverse, with 1
    // telling that a folder stands there. A link counts as a file, even one to a folder. A file
    // over a file is replaced later, and a folder over a folder is merged.
    if (item.Pasta != ehPasta) {
        throw TErroDoNucleo(TCodigoDaFalha::ItemEmConflito,
                            {Utf8DeCaminho(item.Relativo), std::int64_t{ehPasta ? 1 : 0}});
    }
}

// A failed rename names both paths and keeps the system's cause.
void Renomear(const fs::path& de, const fs::path& para) {
    std::error_code erro;
    fs::rename(de, para, erro);
    if (erro) {
        throw TErroDoNucleo(TCodigoDaFalha::ItemNaoMovido, {Utf8DeCaminho(de), Utf8DeCaminho(para)},
                            FalhaDoSistema(erro));
    }
}

}  // namespace

// Validation and the space test come first, so a refused package creates nothing.
TPacoteExtraido::TPacoteExtraido(const TArquivoProprio& pacote, const fs::path& pasta,
                                 const TCancelamento& cancelamento)
    : FPasta(PastaCanonica(pasta)),
      FPreparo((ExigirEspaco(FPasta, ValidarPacoteZip(pacote)), FPasta)) {
    // ValidarPacoteZip's result is the byte count ExigirEspaco demands, and the comma operator
    // runs both before FPreparo is built; the staging folder is only created after that.
    CriarPastas(Novos());
    Extrair(pacote, Novos(), cancelamento);
}

std::vector<TDiarioDaInstalacao::TItem> TPacoteExtraido::ItensDoDiario() const {
    std::vector<TDiarioDaInstalacao::TItem> itens;
    for (const auto& item : ItensExtraidos(Novos())) {
        std::error_code erro;
        // The third value is true for a folder not yet at the destination, one the move will
        // create. A status error counts as absent.
        const bool existe = fs::exists(fs::symlink_status(FPasta / item.Relativo, erro));
        itens.push_back({item.Relativo, item.Pasta, item.Pasta && !existe});
    }
    return itens;
}

bool TPacoteExtraido::TemArquivo(const std::string& nome) const {
    std::error_code erro;
    // symlink_status: a link in the package is not a regular file here, whatever it points to.
    return fs::is_regular_file(fs::symlink_status(Novos() / CaminhoDeUtf8(nome), erro));
}

bool TPacoteExtraido::TemNome(std::string_view nome) const {
    // Looks only at the staging folder's top level and ignores ASCII case, so "SETUP.EXE" finds
    // "setup.exe"; a listing error ends the search with false.
    const std::string procurado = MinusculasAscii(nome);
    std::error_code erro;
    for (fs::directory_iterator item(Novos(), erro), fim; !erro && item != fim;
         item.increment(erro)) {
        if (MinusculasAscii(Utf8DeCaminho(item->path().filename())) == procurado) {
            return true;
        }
    }
    return false;
}

void TPacoteExtraido::MoverParaOLugar() {
    const std::vector<TItem> itens = ItensExtraidos(Novos());
    // Every item is checked before any is moved, so a conflict refuses the package and leaves the
    // folder untouched.
    for (const auto& item : itens) {
        ExigirLugarLivre(FPasta, item);
    }
    std::vector<TPasso> feitos;
    try {
        for (const auto& item : itens) {
            // The step is recorded before Colocar runs, so a half-done step (the old file set
            // aside, the new one not yet placed) is still undone.
            Colocar(item, feitos.emplace_back(TPasso{item.Relativo}));
        }
    } catch (const std::exception& falha) {
        // Any exception is turned into a TFalha by FalhaDe, and Desfazer adds to it whatever could
        // not be restored.
        throw TErroDoNucleo(Desfazer(FalhaDe(falha), feitos));
    }
}

void TPacoteExtraido::Colocar(const TItem& item, TPasso& passo) const {
    const fs::path destino = FPasta / item.Relativo;
    std::error_code erro;
    if (item.Pasta) {
        // create_directory returns false for a folder already there, so CriouPasta marks only
        // folders this move made, and Desfazer removes only those.
        passo.CriouPasta = fs::create_directory(destino, erro);
        if (erro) {
            FalharNoCaminho(TCodigoDaFalha::PastaNaoCriada, destino, erro);
        }
        return;
    }
    // Anything at the name, a link included, goes to the same relative path under Antigos() before
    // the new file takes its place.
    if (fs::exists(fs::symlink_status(destino, erro))) {
        CriarPastas((Antigos() / item.Relativo).parent_path());
        Renomear(destino, Antigos() / item.Relativo);
        passo.GuardouAntigo = true;
    }
    Renomear(Novos() / item.Relativo, destino);
    passo.Colocou = true;
}

// falha itself when everything went back; otherwise followed by what is left changed.
TFalha TPacoteExtraido::Desfazer(TFalha falha, const std::vector<TPasso>& feitos) const {
    // Newest first, so a folder's contents go back before the folder is removed; remove only
    // deletes an empty folder, and one still holding files fails and is reported.
    for (auto passo = feitos.rbegin(); passo != feitos.rend(); ++passo) {
        const fs::path destino = FPasta / passo->Relativo;
        std::error_code erro;
        if (passo->CriouPasta) {
            fs::remove(destino, erro);
        }
        if (passo->Colocou) {
            fs::rename(destino, Novos() / passo->Relativo, erro);
        }
        // The old file is only put back once the new one is out of its way; each failure wraps the
        // failure so far, so the first one stays innermost.
        if (!erro && passo->GuardouAntigo) {
            fs::rename(Antigos() / passo->Relativo, destino, erro);
        }
        if (erro) {
            falha = Falha(TCodigoDaFalha::ItemNaoRestaurado,
                          {Utf8DeCaminho(passo->Relativo), erro.message()}, std::move(falha));
        }
    }
    return falha;
}

void ExtrairZip(const std::filesystem::path& pacote, const std::filesystem::path& pasta) {
    // The handle AbrirPacoteZip returns lives until the end of the statement, covering both the
    // extraction and the move.
    TPacoteExtraido(*AbrirPacoteZip(pacote), pasta).MoverParaOLugar();
}
