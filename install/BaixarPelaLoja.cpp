#include "install/BaixarPelaLoja.h"

#include "install/Caminhos.h"
#include "install/LimitarLoja.h"
#include "install/TArquivoTemporario.h"
#include "install/TCacheDaLoja.h"
#include "install/TReivindicacaoNaLoja.h"
#include "install/VerificarDigest.h"
#include "net/TErroDoNucleo.h"
#include "platform/TArquivoProprio.h"
#include "platform/TRegistroDeSuporte.h"

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using TRelogio = std::chrono::steady_clock;

class TUsoDaLoja {
public:
    TUsoDaLoja(const TLojaDoDownload& loja, std::string_view hex,
               const std::filesystem::path& destino, const TConteudoPublicado& publicado,
               const THttpClient& client, const THttpClient::TProgresso& progresso)
        : FLoja(loja),
          FCache(loja.Pasta),
          FHex(hex),
          FDestino(destino),
          FNome(publicado.Nome.empty() ? Utf8DeCaminho(destino.filename()) : publicado.Nome),
          FPublicado(publicado),
          FClient(client),
          FProgresso(progresso) {}

    // Unworded, a trouble is not written: the log never stops the download.
    void Registrar(const TFalha& falha) const {
        if (FLoja.Redigir == nullptr) {
            return;
        }
        TRegistroDeSuporte(FLoja.PastaDoRegistro)
            .Registrar({.Acao = "cache",
                        .Arquivo = FNome,
                        .Pasta = CaminhoNoRegistro(FLoja.Pasta),
                        .Resultado = FLoja.Redigir(falha)});
    }

    // The entry as destino, checked; null when there is none to use.
    std::unique_ptr<TArquivoProprio> Tomar() const {
        const std::string entrada = Utf8DeCaminho(FCache.CaminhoDaEntrada(FHex));
        std::unique_ptr<TArquivoProprio> origem;
        try {
            origem = FCache.AbrirEntrada(FHex);
        } catch (const TEntradaNaoComum& recusa) {
            Registrar(recusa.Falha());
            Descartar();
            FRecusou = true;
            return nullptr;
        } catch (const std::system_error& falha) {
            Registrar(
                Falha(TCodigoDaFalha::EntradaNaoLida, {entrada}, FalhaDoSistema(falha.code())));
            FRecusou = true;
            return nullptr;
        }
        if (!origem) {
            return nullptr;
        }
        TArquivoTemporario temporario(FDestino);
        temporario.Abrir(false);
        if (!Copiar(*origem, temporario)) {
            return nullptr;
        }
        origem.reset();
        try {
            VerificarDigest(temporario.Arquivo(), FPublicado);
        } catch (const std::exception& falha) {
            Registrar(Falha(TCodigoDaFalha::EntradaRecusada, {entrada}, FalhaDe(falha)));
            Descartar();
            FRecusou = true;
            return nullptr;
        }
        // The bytes are the published ones: a signature that fails them fails the release,
        // wherever its file came from.
        if (FPublicado.Conferir && !ConferidoPelaAssinaturaGuardada(temporario.Arquivo())) {
            FPublicado.Conferir(temporario.Arquivo());
        }
        auto arquivo = temporario.Confirmar();
        FCache.MarcarUso(FHex);
        return arquivo;
    }

    void Guardar(const TArquivoProprio& arquivo) const {
        try {
            FCache.Guardar(
                FHex, arquivo,
                FPublicado.AssinaturaConferida ? FPublicado.AssinaturaConferida() : std::nullopt);
        } catch (const std::exception& falha) {
            Registrar(Falha(TCodigoDaFalha::EntradaNaoGuardada,
                            {Utf8DeCaminho(FCache.CaminhoDaEntrada(FHex))}, FalhaDe(falha)));
        }
        Limitar();
    }

    // The signature kept beside the entry, when it passes the same check, spares fetching the
    // published one, so the file installs with the service out of reach; one that does not
    // pass leaves the decision to the published signature.
    bool ConferidoPelaAssinaturaGuardada(const TArquivoProprio& arquivo) const {
        const auto assinatura = FPublicado.ConferirCom ? FCache.LerAssinatura(FHex) : std::nullopt;
        if (!assinatura) {
            return false;
        }
        try {
            FPublicado.ConferirCom(arquivo, *assinatura);
        } catch (const std::exception& falha) {
            Registrar(FalhaDe(falha));
            return false;
        }
        return true;
    }

    // Only a write makes the cache grow, so it is bounded after each one.
    void Limitar() const {
        try {
            LimitarCacheDaLoja(FCache, FLoja.Limite, FHex);
        } catch (const std::exception& falha) {
            Registrar(FalhaDe(falha));
        }
    }

    // Between two looks at the cache; cut short by a cancel.
    void Pausar() const {
        constexpr auto kPasso = std::chrono::milliseconds(100);
        const auto fim = TRelogio::now() + FLoja.Tempos.Consulta;
        while (TRelogio::now() < fim) {
            if (FClient.Cancelado()) {
                throw TErroDoNucleo(TCodigoDaFalha::TransferenciaCancelada);
            }
            std::this_thread::sleep_for(
                std::min<TRelogio::duration>(kPasso, fim - TRelogio::now()));
        }
    }

    const TLojaDoDownload& Loja() const { return FLoja; }
    const TCacheDaLoja& Cache() const { return FCache; }
    const std::string& Hex() const { return FHex; }
    const std::string& Nome() const { return FNome; }
    // The entry was refused or could not be read: waiting for it is no use.
    bool Recusou() const { return FRecusou; }

private:
    // False when the cache failed while it was read (it went away, its disk failed).
    bool Copiar(const TArquivoProprio& origem, TArquivoTemporario& temporario) const {
        std::vector<char> bloco(1 << 16);
        std::ostream& saida = temporario.Saida();
        std::uint64_t lidos = 0;
        const auto total = static_cast<std::int64_t>(origem.Tamanho());
        for (;;) {
            if (FClient.Cancelado()) {
                throw TErroDoNucleo(TCodigoDaFalha::TransferenciaCancelada);
            }
            std::size_t n = 0;
            try {
                n = origem.LerEm(lidos, bloco.data(), bloco.size());
            } catch (const std::system_error& falha) {
                Registrar(Falha(TCodigoDaFalha::EntradaNaoLida, {Utf8DeCaminho(origem.Caminho())},
                                FalhaDoSistema(falha.code())));
                FRecusou = true;
                return false;
            }
            if (n == 0) {
                break;
            }
            errno = 0;
            if (!saida.write(bloco.data(), static_cast<std::streamsize>(n))) {
                const std::error_code erro(errno != 0 ? errno : EIO, std::generic_category());
                FalharAoGravar(erro);
            }
            lidos += n;
            if (FProgresso) {
                FProgresso(total, static_cast<std::int64_t>(lidos));
            }
        }
        errno = 0;
        if (!saida.flush()) {
            const std::error_code erro(errno != 0 ? errno : EIO, std::generic_category());
            FalharAoGravar(erro);
        }
        return true;
    }

    [[noreturn]] void FalharAoGravar(const std::error_code& erro) const {
        throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoGravado, {Utf8DeCaminho(FDestino)},
                            FalhaDoSistema(erro));
    }

    void Descartar() const {
        try {
            FCache.Descartar(FHex);
        } catch (const std::exception& falha) {
            Registrar(Falha(TCodigoDaFalha::EntradaNaoDescartada,
                            {Utf8DeCaminho(FCache.CaminhoDaEntrada(FHex))}, FalhaDe(falha)));
        }
    }

    const TLojaDoDownload& FLoja;
    TCacheDaLoja FCache;
    std::string FHex;
    const std::filesystem::path& FDestino;
    std::string FNome;
    const TConteudoPublicado& FPublicado;
    const THttpClient& FClient;
    const THttpClient::TProgresso& FProgresso;
    mutable bool FRecusou = false;
};

// Who holds the claim, and since when (by our own clock) it has not changed.
struct TEspera {
    std::optional<TClaimVisto> Visto;
    TRelogio::time_point Desde{};
    std::string Avisado;  // the computer the front end was last told of
};

// Our claim on the entry: taken, or taken over from one that stopped changing; null while
// another computer's lives, whose name the front end then hears once. Throws when the cache
// cannot be written.
std::unique_ptr<TReivindicacaoNaLoja> Reivindicar(const TUsoDaLoja& uso, TEspera& espera) {
    const TLojaDoDownload& loja = uso.Loja();
    auto nossa =
        TReivindicacaoNaLoja::Tomar(uso.Cache(), uso.Hex(), loja.Computador, loja.Tempos.Renovacao);
    if (nossa) {
        return nossa;
    }
    const auto agora = TReivindicacaoNaLoja::Ler(uso.Cache(), uso.Hex());
    if (!agora) {
        return nullptr;  // gone meanwhile: the next look finds the entry or takes the claim
    }
    if (espera.Visto != agora) {
        espera.Visto = agora;
        espera.Desde = TRelogio::now();
    } else if (TRelogio::now() - espera.Desde >= loja.Tempos.Vencimento) {
        return TReivindicacaoNaLoja::Assumir(uso.Cache(), uso.Hex(), *agora, loja.Computador,
                                             loja.Tempos.Renovacao);
    }
    if (agora->Computador != espera.Avisado) {
        espera.Avisado = agora->Computador;
        if (loja.AoAguardar) {
            loja.AoAguardar(uso.Nome(), agora->Computador);
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<TArquivoProprio> BaixarPelaLoja(const TLojaDoDownload& loja, std::string_view hex,
                                                const std::filesystem::path& destino,
                                                const TConteudoPublicado& publicado,
                                                const THttpClient& client,
                                                const THttpClient::TProgresso& progresso,
                                                const TBaixarDoServico& baixar) {
    const TUsoDaLoja uso(loja, hex, destino, publicado, client, progresso);
    const auto baixarEGuardar = [&] {
        auto arquivo = baixar();
        uso.Guardar(*arquivo);
        return arquivo;
    };
    const auto inicio = TRelogio::now();
    TEspera espera;
    for (;;) {
        if (auto arquivo = uso.Tomar()) {
            return arquivo;
        }
        std::unique_ptr<TReivindicacaoNaLoja> nossa;
        try {
            nossa = Reivindicar(uso, espera);
        } catch (const std::exception& falha) {
            // A cache that cannot be written serves nobody's download: ours goes on alone.
            uso.Registrar(Falha(TCodigoDaFalha::LojaSemReivindicacao,
                                {CaminhoNoRegistro(loja.Pasta)}, FalhaDe(falha)));
            return baixar();
        }
        if (nossa) {
            // The last claimer may have put the entry in and gone between our two looks.
            if (auto arquivo = uso.Recusou() ? nullptr : uso.Tomar()) {
                return arquivo;
            }
            return baixarEGuardar();
        }
        if (uso.Recusou()) {
            return baixarEGuardar();
        }
        if (TRelogio::now() - inicio >= loja.Tempos.EsperaMaxima) {
            uso.Registrar(Falha(TCodigoDaFalha::EsperaEsgotada, {uso.Nome(), espera.Avisado}));
            return baixarEGuardar();
        }
        uso.Pausar();
    }
}
