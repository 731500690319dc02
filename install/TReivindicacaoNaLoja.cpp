#include "install/TReivindicacaoNaLoja.h"

#include "install/NomeAleatorio.h"
#include "install/TCacheDaLoja.h"
#include "net/TErroDoNucleo.h"
#include "platform/ArquivosCompartilhados.h"
#include "platform/TArquivoProprio.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

// A computer's name, a newline and a token: a claim is never larger.
constexpr std::size_t kTamanhoMaximo = 512;
constexpr std::size_t kTamanhoDoNome = 64;

// The name as the window and the log may show it, whatever a hostile claim holds.
std::string NomeLegivel(std::string_view texto) {
    std::string nome;
    for (const char c : texto.substr(0, texto.find('\n'))) {
        if (nome.size() == kTamanhoDoNome) {
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        nome += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    return nome.empty() ? "?" : nome;
}

}  // namespace

TReivindicacaoNaLoja::TReivindicacaoNaLoja(const TCacheDaLoja& cache, std::string_view hex,
                                           std::string conteudo,
                                           std::chrono::milliseconds renovacao)
    : FCache(cache.Pasta()), FHex(hex), FConteudo(std::move(conteudo)) {
    FRenovacao = std::jthread(
        [caminho = FCache.CaminhoDaReivindicacao(FHex), renovacao](std::stop_token parar) {
            std::mutex mutex;
            std::condition_variable_any acordar;
            std::unique_lock trava(mutex);
            while (!acordar.wait_for(trava, parar, renovacao,
                                     [&parar] { return parar.stop_requested(); })) {
                (void)MarcarComoUsado(caminho);
            }
        });
}

TReivindicacaoNaLoja::~TReivindicacaoNaLoja() {
    FRenovacao.request_stop();
    FRenovacao.join();
    // Only our own: one that took it over after we stalled keeps its claim.
    if (const auto agora = Ler(FCache, FHex); agora && agora->Conteudo == FConteudo) {
        std::error_code ignorado;
        std::filesystem::remove(FCache.CaminhoDaReivindicacao(FHex), ignorado);
    }
}

std::unique_ptr<TReivindicacaoNaLoja> TReivindicacaoNaLoja::Tomar(
    const TCacheDaLoja& cache, std::string_view hex, std::string_view computador,
    std::chrono::milliseconds renovacao) {
    std::error_code erro;
    std::filesystem::create_directory(cache.PastaDasEntradas(), erro);  // never the cache's own
    const auto caminho = cache.CaminhoDaReivindicacao(hex);
    const std::string conteudo = std::string(computador) + "\n" + SufixoAleatorio() + "\n";
    try {
        auto arquivo = TArquivoProprio::Criar(caminho);
        if (!arquivo->Saida()
                 .write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()))
                 .flush()) {
            arquivo.reset();
            std::filesystem::remove(caminho, erro);
            throw std::system_error(std::make_error_code(std::errc::io_error));
        }
    } catch (const std::system_error& falha) {
        // Whatever stands at the name (Windows says so in several ways) is another's claim.
        if (std::filesystem::symlink_status(caminho, erro).type() !=
            std::filesystem::file_type::not_found) {
            return nullptr;
        }
        throw TErroDoNucleo(FalhaDoSistema(falha.code()));
    }
    return std::unique_ptr<TReivindicacaoNaLoja>(
        new TReivindicacaoNaLoja(cache, hex, conteudo, renovacao));
}

std::unique_ptr<TReivindicacaoNaLoja> TReivindicacaoNaLoja::Assumir(
    const TCacheDaLoja& cache, std::string_view hex, const TClaimVisto& visto,
    std::string_view computador, std::chrono::milliseconds renovacao) {
    if (Ler(cache, hex) == visto) {
        std::error_code ignorado;
        std::filesystem::remove_all(cache.CaminhoDaReivindicacao(hex), ignorado);
    }
    return Tomar(cache, hex, computador, renovacao);
}

std::optional<TClaimVisto> TReivindicacaoNaLoja::Ler(const TCacheDaLoja& cache,
                                                     std::string_view hex) {
    const auto caminho = cache.CaminhoDaReivindicacao(hex);
    std::error_code erro;
    const auto tipo = std::filesystem::symlink_status(caminho, erro).type();
    if (tipo == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    TClaimVisto visto{.Computador = "?", .Conteudo = {}, .Hora = {}};
    if (tipo != std::filesystem::file_type::regular) {
        return visto;  // a link or a folder in its way: never refreshed, so taken over in time
    }
    visto.Hora = std::filesystem::last_write_time(caminho, erro);
    try {
        const auto arquivo = TArquivoProprio::AbrirParaLer(caminho);
        visto.Conteudo.resize(kTamanhoMaximo);
        visto.Conteudo.resize(arquivo->LerEm(0, visto.Conteudo.data(), kTamanhoMaximo));
        visto.Computador = NomeLegivel(visto.Conteudo);
    } catch (const std::system_error&) {
        // Something that is not a claim file still stands in the way; its time tells if it lives.
    }
    return visto;
}
