/*
 * Saves and reads back a release listing as a file in the shop cache's "listas" folder, named from
 * a hash of the API URL and repository. The file is a header line, a line with the save time in
 * seconds, then pages, each a decimal length line followed by that many bytes. TCopiaNaLoja writes
 * under a temporary name and renames over the saved list only in Concluir, so a reader finds
 * either the old file or the whole new one. TLeituraNaLoja reads through one handle at a running
 * offset, bounding every length before allocating. TListaSalvaNaLoja also decides whether a cached
 * manager build can be offered, by checking its signature against pinned keys.
 */
#include "install/ListaSalvaNaLoja.h"

#include "catalog/LimitesDaListagem.h"
#include "catalog/TBuildDoGerenciador.h"
#include "install/Caminhos.h"
#include "install/ConferirAssinatura.h"
#include "install/NomeAleatorio.h"
#include "net/TErroDoNucleo.h"
#include "net/TextoAscii.h"
#include "platform/Sha256.h"
#include "platform/TArquivoProprio.h"
#include "platform/TConfiguracao.h"
#include "platform/TRegistroDeSuporte.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace {

// The first line of every saved list; a file starting otherwise is refused as ListaNaoEDoKorvane.
constexpr std::string_view kCabecalho = "korvane-lista 1";
// The longest line of ours: a size or a time in decimal.
constexpr std::size_t kLinhaMaxima = 24;

// Every system error leaves through here as a TErroDoNucleo built from its code.
[[noreturn]] void FalharComCausa(const std::error_code& erro) {
    throw TErroDoNucleo(FalhaDoSistema(erro));
}

// The file's path goes into the message and the reason becomes its cause.
[[noreturn]] void Recusar(const std::filesystem::path& arquivo, TFalha motivo) {
    throw TErroDoNucleo(TCodigoDaFalha::ListaSalvaRecusada, {Utf8DeCaminho(arquivo)},
                        std::move(motivo));
}

[[noreturn]] void Recusar(const std::filesystem::path& arquivo, TCodigoDaFalha motivo) {
    Recusar(arquivo, Falha(motivo));
}

// Writes each of the first bytes of digest as two lower-case hex digits, so 8 bytes give a
// 16-character name.
std::string Hex(const std::array<unsigned char, 32>& digest, std::size_t bytes) {
    std::string texto;
    for (std::size_t i = 0; i < bytes; ++i) {
        char par[3];
        std::snprintf(par, sizeof par, "%02x", digest[i]);
        texto += par;
    }
    return texto;
}

// Written under a temporary name of ours beside the saved list; renamed over it at the end,
// removed otherwise.
class TCopiaNaLoja : public TCopiaDaLista {
public:
    // Only one level is created: create_directory fails when the cache folder itself is gone, so
    // the cache is not made again here.
    explicit TCopiaNaLoja(std::filesystem::path destino) : FDestino(std::move(destino)) {
        std::error_code erro;
        // The entries' rule: a cache folder that went away is not made again here.
        std::filesystem::create_directory(FDestino.parent_path(), erro);
        if (erro) {
            FalharComCausa(erro);
        }
        // The temporary name sits beside the destination, so the final rename stays within one
        // folder.
        FCaminho = FDestino.parent_path() / (".korvane-" + SufixoAleatorio() + ".part");
        try {
            FArquivo = TArquivoProprio::Criar(FCaminho);
        } catch (const std::system_error& falha) {
            FalharComCausa(falha.code());
        }
        const auto agora = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        // Header line, then the current time as whole seconds since the epoch, which the reader
        // returns as Hora.
        Escrever(std::string(kCabecalho) + "\n" + std::to_string(agora.count()) + "\n");
    }
    // FArquivo is still set only when Concluir did not finish, so the partial file is closed and
    // deleted; after a successful Concluir it is null and the renamed file stays.
    ~TCopiaNaLoja() override {
        if (FArquivo) {
            FArquivo.reset();
            std::error_code ignorado;
            std::filesystem::remove(FCaminho, ignorado);
        }
    }

    void AcrescentarPagina(std::string_view corpo) override {
        // Counted before the checks, so the page after number kUltimaPagina is refused with none
        // of its bytes written.
        if (++FPaginas > kUltimaPagina || corpo.size() > kLimiteDaPagina) {
            throw TErroDoNucleo(TCodigoDaFalha::ListaAcimaDoLimite);
        }
        Escrever(std::to_string(corpo.size()) + "\n");
        Escrever(corpo);
    }

    void Concluir() override {
        // The data reaches the disk before the rename, so the saved name never points at unwritten
        // bytes.
        if (const std::error_code erro = FArquivo->GravarNoDisco()) {
            FalharComCausa(erro);
        }
        if (const std::error_code erro = FArquivo->Renomear(FDestino)) {
            FalharComCausa(erro);
        }
        // Reset only after both steps succeed; a throw above leaves FArquivo set for the
        // destructor to clean up.
        FArquivo.reset();
    }

private:
    void Escrever(std::string_view bytes) {
        // errno is cleared so a stale value is not blamed; when the stream sets none, EIO is
        // reported.
        errno = 0;
        if (!FArquivo->Saida().write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            FalharComCausa({errno != 0 ? errno : EIO, std::generic_category()});
        }
    }

    std::filesystem::path FDestino;
    std::filesystem::path FCaminho;
    std::unique_ptr<TArquivoProprio> FArquivo;
    int FPaginas = 0;
};

// Reads the saved list through one handle opened without following links, checking each
// piece against what a listing could hold before it takes the memory for it.
class TLeituraNaLoja : public TLeituraDaListaSalva {
public:
    explicit TLeituraNaLoja(std::unique_ptr<TArquivoProprio> arquivo)
        : FArquivo(std::move(arquivo)) {
        // The constructor reads the header and the time, so any reader that exists has passed both
        // checks.
        if (Linha() != kCabecalho) {
            Recusar(FArquivo->Caminho(), TCodigoDaFalha::ListaNaoEDoKorvane);
        }
        const auto segundos = LerInteiro<std::int64_t>(Linha());
        // Unparsable or negative seconds are refused rather than turned into a time before the
        // epoch.
        if (!segundos || *segundos < 0) {
            Recusar(FArquivo->Caminho(), TCodigoDaFalha::ListaComHoraIlegivel);
        }
        FHora = std::chrono::system_clock::time_point(std::chrono::seconds(*segundos));
    }

    std::chrono::system_clock::time_point Hora() const override { return FHora; }

    std::optional<std::string> ProximaPagina() override {
        // The list ends exactly at the file's size; any byte left means another length line
        // follows.
        if (FLidos == FArquivo->Tamanho()) {
            return std::nullopt;
        }
        const auto tamanho = LerInteiro<std::size_t>(Linha());
        // Checks run in order: length bound, page count, then that the bytes are really in the
        // file, all before the string is allocated; a length of 5 with 3 bytes left is
        // ListaCortada.
        if (!tamanho || *tamanho > kLimiteDaPagina) {
            Recusar(FArquivo->Caminho(), TCodigoDaFalha::ListaComPaginaIlegivel);
        }
        if (++FPaginas > kUltimaPagina) {
            Recusar(FArquivo->Caminho(), TCodigoDaFalha::ListaComPaginasDemais);
        }
        if (*tamanho > FArquivo->Tamanho() - FLidos) {
            Recusar(FArquivo->Caminho(), TCodigoDaFalha::ListaCortada);
        }
        std::string corpo(*tamanho, '\0');
        Ler(corpo.data(), corpo.size());
        return corpo;
    }

private:
    // Up to its newline, which must come within kLinhaMaxima bytes.
    std::string Linha() {
        // One byte more than kLinhaMaxima, so a 24-character line and its newline fit in one read.
        char bytes[kLinhaMaxima + 1];
        // A short read is allowed here, since a line may sit near the end of the file.
        const std::size_t lidos = Ler(bytes, sizeof bytes, false);
        const std::string_view texto(bytes, lidos);
        const auto fim = texto.find('\n');
        if (fim == std::string_view::npos) {
            Recusar(FArquivo->Caminho(), TCodigoDaFalha::ListaComLinhaSemFim);
        }
        // Ler moved the offset past everything read; this steps back to just after the newline.
        // Reading 25 bytes with the newline at index 15 keeps 16 and steps back 9.
        FLidos -= lidos - (fim + 1);
        return std::string(texto.substr(0, fim));
    }

    // Reads at the absolute offset FLidos, looping because LerEm may return fewer bytes than
    // asked; zero means end of file. With inteiro, anything short is ListaCortada.
    std::size_t Ler(char* destino, std::size_t tamanho, bool inteiro = true) {
        std::size_t lidos = 0;
        try {
            while (lidos < tamanho) {
                const std::size_t n =
                    FArquivo->LerEm(FLidos + lidos, destino + lidos, tamanho - lidos);
                if (n == 0) {
                    break;
                }
                lidos += n;
            }
        } catch (const std::system_error& falha) {
            FalharComCausa(falha.code());
        }
        if (inteiro && lidos != tamanho) {
            Recusar(FArquivo->Caminho(), TCodigoDaFalha::ListaCortada);
        }
        FLidos += lidos;
        return lidos;
    }

    std::unique_ptr<TArquivoProprio> FArquivo;
    std::chrono::system_clock::time_point FHora;
    std::uint64_t FLidos = 0;
    int FPaginas = 0;
};

}  // namespace

TListaSalvaNaLoja::TListaSalvaNaLoja(TCacheDaLoja cache, std::string_view apiUrl,
                                     std::string_view repositorio, TChavesPublicas chaves,
                                     std::filesystem::path pastaDoRegistro, TRedacaoDaFalha redigir)
    : FCache(std::move(cache)),
      FChaves(std::move(chaves)),
      FPastaDoRegistro(std::move(pastaDoRegistro)),
      FRedigir(redigir) {
    // Trailing slashes are stripped and the URL lower-cased, so the same address written with a
    // final slash or in other letter case maps to the same list.
    while (apiUrl.ends_with('/')) {
        apiUrl.remove_suffix(1);
    }
    // The newline keeps the two parts apart, so one URL and repository cannot run together into
    // another pair's text.
    const std::string origem = MinusculasAscii(apiUrl) + "\n" + std::string(repositorio);
    TSha256 sha;
    sha.Acrescentar(origem.data(), origem.size());
    // Only the first 8 bytes of the digest name the file.
    FNome = Hex(sha.Concluir(), 8);
}

std::filesystem::path TListaSalvaNaLoja::Arquivo() const {
    return PastaDasListas(FCache) / FNome;
}

std::unique_ptr<TCopiaDaLista> TListaSalvaNaLoja::NovaCopia() const {
    return std::make_unique<TCopiaNaLoja>(Arquivo());
}

std::unique_ptr<TLeituraDaListaSalva> TListaSalvaNaLoja::Abrir() const {
    return AbrirListaSalva(Arquivo());
}

std::unique_ptr<TLeituraDaListaSalva> AbrirListaSalva(const std::filesystem::path& arquivo) {
    std::unique_ptr<TArquivoProprio> aberto;
    try {
        aberto = TArquivoProprio::AbrirParaLer(arquivo);
    } catch (const std::system_error& falha) {
        std::error_code erro;
        // Only nothing at the name counts as no list and gives null; a dangling link or any other
        // failure to open is refused with the system's cause.
        if (std::filesystem::symlink_status(arquivo, erro).type() ==
            std::filesystem::file_type::not_found) {
            return nullptr;
        }
        Recusar(arquivo, FalhaDoSistema(falha.code()));
    }
    return std::make_unique<TLeituraNaLoja>(std::move(aberto));
}

bool TListaSalvaNaLoja::PodeOferecer(const TBuildDoGerenciador& build) const {
    // A build qualifies only with pinned keys, a signature URL and a digest that gives a cache
    // key; both the entry and its signature must then be in the cache and verify against the
    // build's tag and name, and any exception from the check answers false.
    const auto hex = ChaveNaLoja(TConteudoPublicado{build.Digest});
    if (FChaves.empty() || build.UrlDaAssinatura.empty() || !hex) {
        return false;
    }
    const auto entrada = FCache.AbrirEntrada(*hex);
    const auto assinatura = FCache.LerAssinatura(*hex);
    if (!entrada || !assinatura) {
        return false;
    }
    try {
        ConferirAssinaturaDoArquivo(*entrada, *assinatura, FChaves, build.Tag, build.Nome);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TListaSalvaNaLoja::Registrar(const TFalha& falha) const noexcept {
    // With no redaction function nothing is logged, so a failure is never written unredacted.
    if (FRedigir == nullptr) {
        return;
    }
    // Every exception from the log is swallowed, as the noexcept requires.
    try {
        TRegistroDeSuporte(FPastaDoRegistro)
            .Registrar({.Acao = "cache",
                        .Arquivo = FNome,
                        .Pasta = CaminhoNoRegistro(PastaDasListas(FCache)),
                        .Resultado = FRedigir(falha)});
    } catch (const std::exception&) {
        // The log is given up quietly, as it always is.
    }
}

std::filesystem::path PastaDasListas(const TCacheDaLoja& cache) {
    return cache.Pasta() / "listas";
}

std::shared_ptr<const TListaSalva> ListaSalvaDaConfiguracao(const TConfiguracao& config,
                                                            std::string_view apiUrl,
                                                            TChavesPublicas chaves,
                                                            TRedacaoDaFalha redigir) {
    // No cache configured means no saved list, and callers get null.
    if (config.CacheDaLoja.empty()) {
        return nullptr;
    }
    return std::make_shared<TListaSalvaNaLoja>(TCacheDaLoja(config.CacheDaLoja), apiUrl,
                                               config.Repositorio, std::move(chaves),
                                               config.PastaDoRegistro, redigir);
}
