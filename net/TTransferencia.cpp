#include "net/TTransferencia.h"

#include "net/FalhaDaTransferencia.h"
#include "net/FrasesDeStatus.h"
#include "net/LinhasDoCabecalho.h"
#include "net/OpcoesDoCurl.h"
#include "net/TErroDoNucleo.h"
#include "net/TextoAscii.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

namespace {

// Content-Length only hints at the body's size, so what it may make us reserve is bounded.
constexpr std::int64_t kReservaMaxima = 32 * 1024 * 1024;

}  // namespace

void Desligar(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
}

TTransferencia::TTransferencia(const THttpConfig& config, const std::atomic<bool>& cancelado)
    : FConfig(config), FCancelado(cancelado) {}

void TTransferencia::ParaTexto(std::string& corpo, std::size_t limite, std::size_t folga,
                               std::function<void(const THttpResposta&)> aoComecarCorpo) {
    FCorpo = &corpo;
    FLimite = limite;
    FFolga = folga;
    FAoComecarCorpo = std::move(aoComecarCorpo);
}

void TTransferencia::ParaArquivo(std::ostream& destino, THttpClient::TProgresso progresso,
                                 std::function<void(const THttpResposta&)> aoComecarCorpo) {
    FDestino = &destino;
    FProgresso = std::move(progresso);
    FAoComecarCorpo = std::move(aoComecarCorpo);
}

void TTransferencia::EsperarAVez(std::function<bool(std::size_t tamanho)> cabe) {
    FCabe = std::move(cabe);
}

void TTransferencia::Retomar() {
    FPausada = false;
    // curl hands the held block back from inside this call, so it may pause again here.
    if (curl_easy_pause(FCurl, CURLPAUSE_CONT) != CURLE_OK) {
        throw TErroDoNucleo(TCodigoDaFalha::LibcurlFalhouNasPaginas);
    }
}

void TTransferencia::Preparar(CURL* c, const std::string& url,
                              const std::vector<std::string>& linhas) {
    FCurl = c;
    Definir(c, CURLOPT_URL, url.c_str());
    if (FConfig.EscolherProxy) {
        const auto proxy = FConfig.EscolherProxy(url);
        Definir(c, CURLOPT_PROXY, proxy ? proxy->c_str() : nullptr);
    }
    for (const std::string& linha : linhas) {
        curl_slist* const lista = curl_slist_append(FLinhas.get(), linha.c_str());
        if (lista == nullptr) {
            throw std::bad_alloc();
        }
        (void)FLinhas.release();
        FLinhas.reset(lista);
    }
    Definir(c, CURLOPT_HTTPHEADER, FLinhas.get());
    Definir(c, CURLOPT_HTTPGET, 1L);
    // What came over TLS must not be swapped on the way for something that did not.
    FHttps = EhHttps(url);
    Definir(c, CURLOPT_REDIR_PROTOCOLS_STR, FHttps ? "https" : "http,https");

    const bool texto = FCorpo != nullptr;
    // API answers shrink tenfold compressed; packages are compressed already, and a range is
    // about the stored bytes.
    Definir(c, CURLOPT_ACCEPT_ENCODING, texto ? "" : nullptr);
    Definir(c, CURLOPT_TIMEOUT_MS, texto ? static_cast<long>(FConfig.PrazoDoTexto.count()) : 0L);
    const auto janela = std::chrono::ceil<std::chrono::seconds>(FConfig.ResponseTimeout);
    Definir(
        c, CURLOPT_LOW_SPEED_LIMIT,
        texto ? 0L : static_cast<long>(std::max<std::int64_t>(FConfig.BytesPorSegundoMinimos, 0)));
    Definir(c, CURLOPT_LOW_SPEED_TIME, texto ? 0L : static_cast<long>(janela.count()));

    Definir(c, CURLOPT_HEADERFUNCTION, &AoCabecalho);
    Definir(c, CURLOPT_HEADERDATA, this);
    Definir(c, CURLOPT_WRITEFUNCTION, &AoReceber);
    Definir(c, CURLOPT_WRITEDATA, this);
    Definir(c, CURLOPT_XFERINFOFUNCTION, &AoProgredir);
    Definir(c, CURLOPT_XFERINFODATA, this);
    Definir(c, CURLOPT_SOCKOPTFUNCTION, &AoCriarSocket);
    Definir(c, CURLOPT_SOCKOPTDATA, this);
    Definir(c, CURLOPT_PREREQFUNCTION, &AoPreparar);
    Definir(c, CURLOPT_PREREQDATA, this);
    FErro[0] = '\0';
    Definir(c, CURLOPT_ERRORBUFFER, FErro.data());
}

THttpResposta TTransferencia::Concluir(CURLcode resultado) {
    if (FExcecao) {
        std::rethrow_exception(FExcecao);
    }
    if (resultado != CURLE_OK) {
        Falhar(resultado);
    }
    THttpResposta resposta;
    curl_easy_getinfo(FCurl, CURLINFO_RESPONSE_CODE, &resposta.StatusCode);
    resposta.StatusText = FFrase.empty() ? FraseDoStatus(resposta.StatusCode) : FFrase;
    resposta.Cabecalhos = std::move(FCabecalhos);
    return resposta;
}

void TTransferencia::Falhar(CURLcode resultado) const {
    TFimDaTransferencia fim;
    fim.Resultado = resultado;
    fim.Cancelado = FCancelado;
    fim.PassouDoLimite = FPassouDoLimite;
    fim.Limite = FLimite;
    fim.TempoEsgotado = FTempoEsgotado;
    if (resultado == CURLE_OPERATION_TIMEDOUT && FAguardando) {
        // Past the connect, curl's time-outs are the text's deadline and the file's low speed;
        // a file that went wholly silent for the window reads as the response time-out.
        fim.PrazoEsgotado = FCorpo != nullptr;
        const bool calado = TRelogio::now() - FUltimaAtividade >= FConfig.ResponseTimeout;
        fim.TempoEsgotado = fim.TempoEsgotado || (FDestino != nullptr && calado);
        fim.LentoDemais = FDestino != nullptr && !calado;
    }
    fim.Https = FHttps;
    fim.NosCabecalhos = !FCabecalhosTerminados;
    fim.ErroAoGravar = FErroAoGravar;
    curl_easy_getinfo(FCurl, CURLINFO_OS_ERRNO, &fim.ErroDoSistema);
    curl_easy_getinfo(FCurl, CURLINFO_HTTP_CONNECTCODE, &fim.RespostaDoProxy);
    fim.Detalhe = FErro.data();
    FalharTransferencia(fim, FConfig);
}

void TTransferencia::NovaResposta(std::string_view linha) {
    TLinhaDeStatus status = LerLinhaDeStatus(linha);
    FCodigo = status.Codigo;
    FFrase = std::move(status.Frase);
    FTamanho = -1;
    FComprimida = false;
    FCabecalhos.clear();
    FCabecalhosTerminados = false;
    FInformar = false;
    FLidos = 0;
}

void TTransferencia::CabecalhosTerminados() {
    FCabecalhosTerminados = true;
    // 2xx is never redirected, so it is the final response.
    FInformar = FCodigo >= 200 && FCodigo < 300;
    if (!FInformar) {
        return;
    }
    if (FAoComecarCorpo) {
        FAoComecarCorpo(THttpResposta{FCodigo, FFrase, {}, FCabecalhos});
    }
    // One allocation for the whole body instead of a copy at every doubling. A compressed
    // body's length says nothing of the decoded one.
    if (FCorpo != nullptr && FTamanho > 0 && !FComprimida &&
        static_cast<std::uint64_t>(FTamanho) <= static_cast<std::uint64_t>(FLimite)) {
        FCorpo->reserve(static_cast<std::size_t>(std::min(FTamanho, kReservaMaxima)) + FFolga);
    }
    if (FProgresso) {
        FProgresso(FTamanho, 0);
    }
}

void TTransferencia::Cabecalho(std::string_view linha) {
    FUltimaAtividade = TRelogio::now();
    if (linha.starts_with("HTTP/")) {
        NovaResposta(linha);
        return;
    }
    if (FCabecalhosTerminados) {
        return;  // trailers after a chunked body
    }
    if (Aparar(linha).empty()) {
        CabecalhosTerminados();
        return;
    }
    auto campo = LerCampo(linha);
    if (!campo) {
        return;
    }
    if (campo->first == "content-length") {
        FTamanho = LerTamanho(campo->second);
    } else if (campo->first == "content-encoding") {
        FComprimida = true;
    }
    FCabecalhos.push_back(std::move(*campo));
}

// A text body past the limit is refused as soon as it is announced or received; the decoded
// bytes count, so a small compressed body that expands past it is refused too.
bool TTransferencia::CabeNoLimite(std::size_t mais) {
    const std::size_t atual = FCorpo->size();
    const bool anunciadoDemais =
        !FComprimida && FTamanho > 0 &&
        static_cast<std::uint64_t>(FTamanho) > static_cast<std::uint64_t>(FLimite);
    if (anunciadoDemais || mais > FLimite - atual) {
        FPassouDoLimite = true;
        return false;
    }
    return true;
}

bool TTransferencia::Guardar(const char* dados, std::size_t tamanho) {
    FUltimaAtividade = TRelogio::now();
    if (FDestino != nullptr) {
        errno = 0;
        FDestino->write(dados, static_cast<std::streamsize>(tamanho));
        if (!*FDestino) {
            FErroAoGravar = errno;
            return false;
        }
    } else {
        if (!CabeNoLimite(tamanho)) {
            return false;
        }
        FCorpo->append(dados, tamanho);
    }
    FLidos += static_cast<std::int64_t>(tamanho);
    if (FInformar && FProgresso) {
        FProgresso(FTamanho, FLidos);
    }
    return true;
}

// curl's low-speed check counts whole seconds of a rate and starts with the transfer; the
// response timer needs milliseconds of silence counted from the request going out, and a
// followed redirect's skipped body still shows the server alive. So it stays ours.
bool TTransferencia::Continuar(curl_off_t recebido) {
    if (FCancelado) {
        return false;
    }
    const auto agora = TRelogio::now();
    if (recebido != FUltimoRecebido) {
        FUltimoRecebido = recebido;
        FUltimaAtividade = agora;
    }
    if (FAguardando && agora - FUltimaAtividade > FConfig.ResponseTimeout) {
        FTempoEsgotado = true;
        return false;
    }
    return true;
}

size_t TTransferencia::AoCabecalho(char* dados, size_t, size_t tamanho, void* eu) {
    auto& t = *static_cast<TTransferencia*>(eu);
    try {
        t.Cabecalho(std::string_view(dados, tamanho));
        return tamanho;
    } catch (...) {
        t.FExcecao = std::current_exception();
        return 0;
    }
}

size_t TTransferencia::AoReceber(char* dados, size_t, size_t tamanho, void* eu) {
    auto& t = *static_cast<TTransferencia*>(eu);
    try {
        if (t.FCabe && !t.FCabe(tamanho)) {
            t.FPausada = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        return t.Guardar(dados, tamanho) ? tamanho : 0;
    } catch (...) {
        t.FExcecao = std::current_exception();
        return 0;
    }
}

int TTransferencia::AoProgredir(void* eu, curl_off_t, curl_off_t recebido, curl_off_t, curl_off_t) {
    return static_cast<TTransferencia*>(eu)->Continuar(recebido) ? 0 : 1;
}

// A new socket means a connect is starting: CONNECTTIMEOUT covers it, not the response timer.
int TTransferencia::AoCriarSocket(void* eu, curl_socket_t, curlsocktype) {
    static_cast<TTransferencia*>(eu)->FAguardando = false;
    return CURL_SOCKOPT_OK;
}

int TTransferencia::AoPreparar(void* eu, char*, char*, int, int) {
    auto& t = *static_cast<TTransferencia*>(eu);
    t.FAguardando = true;
    t.FUltimaAtividade = TRelogio::now();
    return CURL_PREREQFUNC_OK;
}
