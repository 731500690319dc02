#include "install/BaixarArquivo.h"

#include "install/BaixarPelaLoja.h"
#include "install/Caminhos.h"
#include "install/TArquivoTemporario.h"
#include "install/TCacheDaLoja.h"
#include "install/TRetomada.h"
#include "install/VerificarDigest.h"
#include "net/TErroDoNucleo.h"
#include "net/TFalhaDeRede.h"
#include "net/THttpClient.h"
#include "platform/GravarNoDisco.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// How much may arrive before the disk is asked to start writing it.
constexpr std::int64_t kBlocoParaODisco = std::int64_t{32} << 20;

[[noreturn]] void FalharAoGravar(const std::filesystem::path& caminho, int erro) {
    if (erro != 0) {
        throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoGravado, {Utf8DeCaminho(caminho)},
                            FalhaDoSistema(std::error_code(erro, std::generic_category())));
    }
    throw TErroDoNucleo(TCodigoDaFalha::ArquivoNaoGravado, {Utf8DeCaminho(caminho)});
}

TFalha ContentRangeInesperado(const std::optional<std::string>& valor) {
    return valor ? Falha(TCodigoDaFalha::ContentRangeInesperado, {*valor})
                 : Falha(TCodigoDaFalha::ContentRangeInesperado, {}, Falha(TCodigoDaFalha::Nenhum));
}

// If-Range accepts a strong ETag or a date; a weak ETag cannot promise the same bytes.
std::string ValidadorDe(const THttpResposta& resposta) {
    if (const auto etag = resposta.Cabecalho("etag"); etag && !etag->starts_with("W/")) {
        return *etag;
    }
    return resposta.Cabecalho("last-modified").value_or("");
}

struct TIntervalo {
    std::int64_t Inicio = 0;
    std::int64_t Total = -1;  // unknown: "*"
};

// "bytes 500-999/1000"
std::optional<TIntervalo> LerIntervalo(const std::optional<std::string>& valor) {
    if (!valor || !valor->starts_with("bytes ")) {
        return std::nullopt;
    }
    const std::string_view texto = std::string_view(*valor).substr(6);
    TIntervalo intervalo;
    const auto [fimDoInicio, erro] =
        std::from_chars(texto.data(), texto.data() + texto.size(), intervalo.Inicio);
    const auto barra = texto.find('/');
    if (erro != std::errc() || *fimDoInicio != '-' || barra == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view total = texto.substr(barra + 1);
    if (total != "*") {
        std::from_chars(total.data(), total.data() + total.size(), intervalo.Total);
    }
    return intervalo;
}

// One attempt: asks only for what the partial file lacks when its server's validator is
// known, and starts over whenever the answer is the whole file.
class TDownload {
public:
    TDownload(THttpClient& client, const std::string& url, TArquivoTemporario& temporario,
              TRetomada& retomada)
        : FClient(client),
          FUrl(url),
          FCaminho(temporario.Caminho()),
          FTemporario(temporario),
          FRetomada(retomada) {
        const auto validador = FRetomada.ValidadorPara(FUrl);
        FJaRecebidos = FTemporario.Abrir(validador.has_value());
        FNoArquivo = FJaRecebidos;
        if (validador && FJaRecebidos == 0) {
            FRetomada.Gravar(FUrl, "");  // the partial file did not pass: nothing to go on from
        } else if (validador) {
            FValidador = *validador;
            FPedido.Cabecalhos = {"Range: bytes=" + std::to_string(FJaRecebidos) + "-",
                                  "If-Range: " + *validador};
        }
        FPedido.AoComecarCorpo = [this](const THttpResposta& resposta) { Comecar(resposta); };
    }

    long Baixar(THttpClient::TProgresso progresso) {
        const auto acrescentado = [this, progresso](std::int64_t total, std::int64_t lidos) {
            FTrouxe = std::max(FTrouxe, lidos);
            FNoArquivo = lidos + FDeslocamento;
            ComecarAGravar(FNoArquivo);
            if (progresso) {
                progresso(total > 0 ? total + FDeslocamento : -1, lidos + FDeslocamento);
            }
        };
        std::ostream& arquivo = FTemporario.Saida();
        long status = 0;
        try {
            status = FClient.GetParaArquivo(FUrl, arquivo, acrescentado, FPedido).StatusCode;
        } catch (const TFalhaDeRede&) {
            // The retry sizes the partial file on disk: what arrived before the drop counts.
            arquivo.flush();
            throw;
        }
        errno = 0;
        arquivo.flush();
        if (!arquivo) {
            FalharAoGravar(FCaminho, errno);
        }
        const auto escritos = static_cast<std::uintmax_t>(arquivo.tellp());
        if (status == 206 && FDeslocamento > 0) {
            ConferirTamanho(escritos);
            return 200;
        }
        return status;
    }

    // What this attempt's body brought, which decides whether a retry is worth it.
    std::int64_t Trouxe() const { return FTrouxe; }
    // What the partial file holds now.
    std::int64_t NoArquivo() const { return FNoArquivo; }
    // Whether the server's file changed under the partial one, which then went.
    bool MudouNoServidor() const { return FMudouNoServidor; }

    // After a server error on a resumed request: its body went after what was already
    // there, so that is cut away and the partial file is kept for the next attempt.
    bool VoltarAoQueTinha() const {
        if (FJaRecebidos == 0 || FDeslocamento != 0 || !FRetomada.PodeContinuar()) {
            return false;
        }
        try {
            FTemporario.Cortar(static_cast<std::uintmax_t>(FJaRecebidos));
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

private:
    void Comecar(const THttpResposta& resposta) {
        const auto intervalo = LerIntervalo(resposta.Cabecalho("content-range"));
        if (resposta.StatusCode == 206 && FJaRecebidos > 0) {
            // A server that honours the range but not If-Range would splice two versions.
            if (MudouDeVersao(resposta)) {
                FRetomada.Gravar(FUrl, "");
                FMudouNoServidor = true;
                throw TFalhaDeRede(FalhaDaCausa(TCausaDaFalha::OutraFalhaDeRede,
                                                Falha(TCodigoDaFalha::ArquivoMudouNoServidor)));
            }
            if (!intervalo || intervalo->Inicio != FJaRecebidos) {
                FRetomada.Gravar(FUrl, "");  // the next attempt starts from nothing
                throw TErroDoNucleo(
                    FalhaDaCausa(TCausaDaFalha::OutraFalhaDeRede,
                                 ContentRangeInesperado(resposta.Cabecalho("content-range"))));
            }
            FDeslocamento = FJaRecebidos;
            FTotal = intervalo->Total;
        } else if (FJaRecebidos > 0) {
            // The server sent the whole file (it ignored the range or the file changed).
            FTemporario.Cortar(0);
            FNoArquivo = 0;
        }
        FRetomada.Gravar(FUrl, ValidadorDe(resposta));
    }

    // The answer's own validator of the kind sent, when it has one, differs from it.
    bool MudouDeVersao(const THttpResposta& resposta) const {
        const bool etag = FValidador.starts_with('"');
        const auto dela = resposta.Cabecalho(etag ? "etag" : "last-modified");
        return dela && *dela != FValidador;
    }

    // The disk writes the file while it arrives, so the sync before the rename is short.
    void ComecarAGravar(std::int64_t recebidos) {
        if (recebidos - FGravandoAte >= kBlocoParaODisco) {
            FTemporario.Saida().flush();
            ComecarAGravarNoDisco(FCaminho, FGravandoAte, recebidos);
            FGravandoAte = recebidos;
        }
    }

    void ConferirTamanho(std::uintmax_t escritos) const {
        if (FTotal >= 0 && escritos != static_cast<std::uintmax_t>(FTotal)) {
            throw TFalhaDeRede(FalhaDaCausa(TCausaDaFalha::ConexaoInterrompida,
                                            Falha(TCodigoDaFalha::CorteAntesDoFim,
                                                  {static_cast<std::int64_t>(escritos), FTotal})));
        }
    }

    THttpClient& FClient;
    const std::string& FUrl;
    const std::filesystem::path& FCaminho;
    TArquivoTemporario& FTemporario;
    TRetomada& FRetomada;
    THttpClient::TPedidoDeArquivo FPedido;
    std::string FValidador;          // sent in If-Range
    std::int64_t FJaRecebidos = 0;   // in the partial file before this attempt
    std::int64_t FDeslocamento = 0;  // where this response's bytes go: 0 or FJaRecebidos
    std::int64_t FTotal = -1;
    std::int64_t FGravandoAte = 0;  // handed to the disk's write-back so far
    std::int64_t FTrouxe = 0;       // of this response's body
    std::int64_t FNoArquivo = 0;    // in the partial file
    bool FMudouNoServidor = false;
};

// In short steps, so a cancel does not wait for the whole pause.
void PausarDeVerdade(const THttpClient& client, std::chrono::milliseconds pausa) {
    constexpr auto kPasso = std::chrono::milliseconds(100);
    const auto fim = std::chrono::steady_clock::now() + pausa;
    while (!client.Cancelado() && std::chrono::steady_clock::now() < fim) {
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            kPasso, fim - std::chrono::steady_clock::now()));
    }
}

void PausarAntes(const THttpClient& client, const TRetentativas& retentativas, int tentativa,
                 std::int64_t recebidos) {
    if (retentativas.AoRetomar) {
        retentativas.AoRetomar(tentativa, retentativas.Maximo, recebidos);
    }
    const auto pausa = PausaAntesDaTentativa(tentativa);
    if (retentativas.Pausar) {
        retentativas.Pausar(pausa);
    } else {
        PausarDeVerdade(client, pausa.count() * retentativas.Segundo);
    }
}

struct TFimDoDownload {
    long Status = 0;
    bool ManterParcial = false;  // a server error left the partial file as it was
};

// Attempts until one ends, a failure is not the network's, or Maximo retries in a row took
// the file less than MinimoPorTentativa past the furthest it had been. An attempt that did is
// progress: the count and the pauses start over, so a line that keeps dropping still
// finishes, and the minimum bounds the attempts by the file's size. A download that never got
// a byte fails at once: the address or the network is wrong, and waiting would only hide it.
// A file that changed on the server is fetched again from its start at once.
TFimDoDownload BaixarComRetomadas(THttpClient& client, const std::string& url,
                                  TArquivoTemporario& temporario, TRetomada& retomada,
                                  const THttpClient::TProgresso& progresso,
                                  const TRetentativas& retentativas) {
    bool chegouAlgo = false;
    int tentativa = 0;           // retries since the last attempt that made progress
    std::int64_t maisLonge = 0;  // the most the partial file has held; a server that ignores
                                 // ranges and drops at the same place makes none
    for (;;) {
        bool pausar = true;
        std::int64_t recebidos = 0;
        {
            TDownload download(client, url, temporario, retomada);
            try {
                const long status = download.Baixar(progresso);
                return {status, status >= 500 && download.VoltarAoQueTinha()};
            } catch (const TFalhaDeRede&) {
                chegouAlgo = chegouAlgo || download.Trouxe() > 0 || download.MudouNoServidor();
                recebidos = download.NoArquivo();
                const bool avancou = recebidos - maisLonge >= retentativas.MinimoPorTentativa;
                maisLonge = std::max(maisLonge, recebidos);
                tentativa = avancou ? 1 : tentativa + 1;
                if (!chegouAlgo || tentativa > retentativas.Maximo || client.Cancelado()) {
                    throw;
                }
                pausar = !download.MudouNoServidor();
            }
        }
        if (pausar) {
            PausarAntes(client, retentativas, tentativa, recebidos);
        }
    }
}

std::unique_ptr<TArquivoProprio> BaixarDoServico(THttpClient& client, const std::string& url,
                                                 const std::filesystem::path& destino,
                                                 const TConteudoPublicado& publicado,
                                                 const THttpClient::TProgresso& progresso,
                                                 const TRetentativas& retentativas) {
    TArquivoTemporario temporario(destino);
    TRetomada retomada(temporario.Caminho());
    TFimDoDownload fim;
    try {
        fim = BaixarComRetomadas(client, url, temporario, retomada, progresso, retentativas);
    } catch (...) {
        // What arrived stays for the next attempt, which asks only for the rest.
        if (retomada.PodeContinuar()) {
            temporario.Preservar();
            retomada.Preservar();
        }
        throw;
    }
    if (fim.Status != 200) {
        if (fim.ManterParcial) {
            temporario.Preservar();
            retomada.Preservar();
        }
        throw TErroDoNucleo(TCodigoDaFalha::HttpStatus, {static_cast<std::int64_t>(fim.Status)});
    }
    VerificarDigest(temporario.Arquivo(), publicado);
    if (publicado.Conferir) {
        publicado.Conferir(temporario.Arquivo());
    }
    return temporario.Confirmar();
}

}  // namespace

std::unique_ptr<TArquivoProprio> BaixarArquivo(THttpClient& client, const std::string& url,
                                               const std::filesystem::path& destino,
                                               const TConteudoPublicado& publicado,
                                               THttpClient::TProgresso progresso,
                                               const TRetentativas& retentativas,
                                               const TLojaDoDownload& loja) {
    const auto baixar = [&] {
        return BaixarDoServico(client, url, destino, publicado, progresso, retentativas);
    };
    // Only a file that can be checked may come from a folder nobody vouches for.
    if (const auto hex = ChaveNaLoja(publicado); hex && !loja.Pasta.empty()) {
        return BaixarPelaLoja(loja, *hex, destino, publicado, client, progresso, baixar);
    }
    return baixar();
}
