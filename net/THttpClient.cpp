#include "net/THttpClient.h"

#include "net/FrasesDeStatus.h"
#include "net/Utf8.h"

#include <curl/curl.h>
#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace {

using TRelogio = std::chrono::steady_clock;

constexpr const char* kCancelada = "Transferência cancelada.";

// curl's own tool reads 100 KiB at a time; its library, 16 KiB. Fewer, larger blocks mean
// fewer calls into the write path and fewer, larger writes to the file.
constexpr long kBlocoDeRecepcao = 512 * 1024;

// Content-Length only hints at the body's size, so what it may make us reserve is bounded.
constexpr std::int64_t kReservaMaxima = 32 * 1024 * 1024;

void IniciarCurlUmaVez() {
    static std::once_flag uma;
    static CURLcode resultado = CURLE_OK;
    std::call_once(uma, [] { resultado = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (resultado != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(resultado));
    }
}

template <typename T>
void Definir(CURL* curl, CURLoption opcao, T valor) {
    const CURLcode resultado = curl_easy_setopt(curl, opcao, valor);
    if (resultado != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(resultado));
    }
}

std::string_view Aparar(std::string_view texto) {
    constexpr std::string_view kBrancos = " \t\r\n";
    const auto inicio = texto.find_first_not_of(kBrancos);
    if (inicio == std::string_view::npos) {
        return {};
    }
    return texto.substr(inicio, texto.find_last_not_of(kBrancos) - inicio + 1);
}

char Minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IgualSemCaixa(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Minuscula(x) == Minuscula(y); });
}

// -1 for anything but a positive number, so callers need not tell "unknown" from "empty".
std::int64_t LerTamanho(std::string_view valor) {
    std::int64_t tamanho = 0;
    const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), tamanho);
    if (erro != std::errc() || fim != valor.data() + valor.size() || tamanho <= 0) {
        return -1;
    }
    return tamanho;
}

}  // namespace

// State of one request: curl calls back into it, and it outlives curl_easy_perform.
struct THttpClient::TTransferencia {
    explicit TTransferencia(THttpClient& client) : Client(client) {}

    THttpClient& Client;
    std::ostream* Destino = nullptr;
    std::string* Corpo = nullptr;
    TProgresso Progresso;

    // Response being received; a redirect or 1xx status line starts a new one.
    long Codigo = 0;
    std::string Frase;
    std::int64_t Tamanho = -1;
    bool CabecalhosTerminados = false;
    bool Informar = false;
    std::int64_t Lidos = 0;

    // The response timer runs from the moment a request goes out; connecting has its own.
    bool Aguardando = false;
    TRelogio::time_point UltimaAtividade;
    curl_off_t UltimoRecebido = 0;
    bool TempoEsgotado = false;

    // Exceptions must not unwind through curl; they wait here until perform returns.
    std::exception_ptr Erro;

    void NovaResposta(std::string_view linha) {
        Codigo = 0;
        Frase.clear();
        Tamanho = -1;
        CabecalhosTerminados = false;
        Informar = false;
        Lidos = 0;
        // "HTTP/1.1 200 OK", or "HTTP/2 200" with no phrase at all.
        const auto espaco = linha.find(' ');
        if (espaco == std::string_view::npos) {
            return;
        }
        const std::string_view resto = linha.substr(espaco + 1);
        const std::string_view codigo = resto.substr(0, 3);
        std::from_chars(codigo.data(), codigo.data() + codigo.size(), Codigo);
        if (resto.size() > 3) {
            Frase = Aparar(resto.substr(3));
        }
    }

    void Cabecalho(std::string_view linha) {
        UltimaAtividade = TRelogio::now();
        if (linha.starts_with("HTTP/")) {
            NovaResposta(linha);
            return;
        }
        if (CabecalhosTerminados) {
            return;  // trailers after a chunked body
        }
        const std::string_view conteudo = Aparar(linha);
        if (conteudo.empty()) {
            CabecalhosTerminados = true;
            // 2xx is never redirected, so it is the final response.
            Informar = Codigo >= 200 && Codigo < 300;
            // One allocation for the whole page instead of a copy at every doubling, with the
            // room past the end that lets the JSON parser read it where it lies.
            if (Informar && Corpo != nullptr && Tamanho > 0) {
                Corpo->reserve(static_cast<std::size_t>(std::min(Tamanho, kReservaMaxima)) +
                               simdjson::SIMDJSON_PADDING);
            }
            if (Informar && Progresso) {
                Progresso(Tamanho, 0);
            }
            return;
        }
        const auto doisPontos = conteudo.find(':');
        if (doisPontos != std::string_view::npos &&
            IgualSemCaixa(Aparar(conteudo.substr(0, doisPontos)), "Content-Length")) {
            Tamanho = LerTamanho(Aparar(conteudo.substr(doisPontos + 1)));
        }
    }

    bool Guardar(const char* dados, std::size_t tamanho) {
        UltimaAtividade = TRelogio::now();
        if (Destino != nullptr) {
            Destino->write(dados, static_cast<std::streamsize>(tamanho));
            if (!*Destino) {
                return false;
            }
        } else {
            Corpo->append(dados, tamanho);
        }
        Lidos += static_cast<std::int64_t>(tamanho);
        if (Informar && Progresso) {
            Progresso(Tamanho, Lidos);
        }
        return true;
    }

    bool Continuar(curl_off_t recebido) {
        if (Client.FCancelado) {
            return false;
        }
        const auto agora = TRelogio::now();
        // Bodies curl skips (a followed redirect's) still count as the server being alive.
        if (recebido != UltimoRecebido) {
            UltimoRecebido = recebido;
            UltimaAtividade = agora;
        }
        if (Aguardando && agora - UltimaAtividade > Client.FConfig.ResponseTimeout) {
            TempoEsgotado = true;
            return false;
        }
        return true;
    }

    static size_t AoCabecalho(char* dados, size_t, size_t tamanho, void* eu) {
        auto& t = *static_cast<TTransferencia*>(eu);
        try {
            t.Cabecalho(std::string_view(dados, tamanho));
            return tamanho;
        } catch (...) {
            t.Erro = std::current_exception();
            return 0;
        }
    }

    static size_t AoReceber(char* dados, size_t, size_t tamanho, void* eu) {
        auto& t = *static_cast<TTransferencia*>(eu);
        try {
            return t.Guardar(dados, tamanho) ? tamanho : 0;
        } catch (...) {
            t.Erro = std::current_exception();
            return 0;
        }
    }

    static int AoProgredir(void* eu, curl_off_t, curl_off_t recebido, curl_off_t, curl_off_t) {
        return static_cast<TTransferencia*>(eu)->Continuar(recebido) ? 0 : 1;
    }

    // A new socket means a connect is starting: CONNECTTIMEOUT covers it, not the response timer.
    static int AoCriarSocket(void* eu, curl_socket_t, curlsocktype) {
        static_cast<TTransferencia*>(eu)->Aguardando = false;
        return CURL_SOCKOPT_OK;
    }

    static int AoPreparar(void* eu, char*, char*, int, int) {
        auto& t = *static_cast<TTransferencia*>(eu);
        t.Aguardando = true;
        t.UltimaAtividade = TRelogio::now();
        return CURL_PREREQFUNC_OK;
    }
};

void THttpClient::TLiberarLista::operator()(curl_slist* lista) const {
    curl_slist_free_all(lista);
}

THttpClient::THttpClient(THttpConfig config)
    : FCurl(nullptr), FErro(std::make_unique<char[]>(CURL_ERROR_SIZE)), FConfig(std::move(config)) {
    IniciarCurlUmaVez();
    // Owned here until every option is set, so a throw below does not leak it.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        throw std::runtime_error("Não foi possível iniciar o libcurl.");
    }
    CURL* const c = curl.get();

    // An empty "Accept:" makes curl drop the "Accept: */*" it would add.
    FCabecalhos.reset(curl_slist_append(nullptr, "Accept:"));
    if (!FCabecalhos) {
        throw std::bad_alloc();
    }
    Definir(c, CURLOPT_HTTPHEADER, FCabecalhos.get());
    if (!FConfig.UserAgent.empty()) {
        Definir(c, CURLOPT_USERAGENT, FConfig.UserAgent.c_str());
    }

    Definir(c, CURLOPT_NOSIGNAL, 1L);  // signals do not mix with the app's threads
    Definir(c, CURLOPT_BUFFERSIZE, kBlocoDeRecepcao);
    Definir(c, CURLOPT_ERRORBUFFER, FErro.get());
    Definir(c, CURLOPT_PROTOCOLS_STR, "http,https");
    Definir(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Definir(c, CURLOPT_FOLLOWLOCATION, 1L);
    Definir(c, CURLOPT_MAXREDIRS, 5L);
    Definir(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FConfig.ConnectTimeout.count()));
    Definir(c, CURLOPT_COOKIEFILE, "");
    Definir(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Definir(c, CURLOPT_SSL_VERIFYHOST, 2L);
#ifdef _WIN32
    // OpenSSL builds of curl know no CA bundle on Windows; trust the system's store instead.
    Definir(c, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
    // A proxy's CONNECT answer is not a response of ours; it would fake a progress event.
    Definir(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    Definir(c, CURLOPT_HEADERFUNCTION, &TTransferencia::AoCabecalho);
    Definir(c, CURLOPT_WRITEFUNCTION, &TTransferencia::AoReceber);
    Definir(c, CURLOPT_NOPROGRESS, 0L);
    Definir(c, CURLOPT_XFERINFOFUNCTION, &TTransferencia::AoProgredir);
    Definir(c, CURLOPT_SOCKOPTFUNCTION, &TTransferencia::AoCriarSocket);
    Definir(c, CURLOPT_PREREQFUNCTION, &TTransferencia::AoPreparar);

    FCurl = curl.release();
}

THttpClient::~THttpClient() {
    curl_easy_cleanup(static_cast<CURL*>(FCurl));
}

void THttpClient::Cancelar() {
    FCancelado = true;
}

THttpResposta THttpClient::Get(const std::string& url) {
    std::string bruto;
    TTransferencia transferencia(*this);
    transferencia.Corpo = &bruto;
    THttpResposta resposta = Executar(url, transferencia);
    resposta.Body = CorrigirUtf8(std::move(bruto));
    return resposta;
}

THttpResposta THttpClient::GetParaArquivo(const std::string& url, std::ostream& destino,
                                          TProgresso progresso) {
    TTransferencia transferencia(*this);
    transferencia.Destino = &destino;
    transferencia.Progresso = std::move(progresso);
    return Executar(url, transferencia);
}

THttpResposta THttpClient::Executar(const std::string& url, TTransferencia& transferencia) {
    if (FCancelado) {
        throw std::runtime_error(kCancelada);
    }
    CURL* const c = static_cast<CURL*>(FCurl);
    Definir(c, CURLOPT_URL, url.c_str());
    Definir(c, CURLOPT_HTTPGET, 1L);
    Definir(c, CURLOPT_HEADERDATA, &transferencia);
    Definir(c, CURLOPT_WRITEDATA, &transferencia);
    Definir(c, CURLOPT_XFERINFODATA, &transferencia);
    Definir(c, CURLOPT_SOCKOPTDATA, &transferencia);
    Definir(c, CURLOPT_PREREQDATA, &transferencia);
    FErro[0] = '\0';

    const CURLcode resultado = curl_easy_perform(c);
    if (transferencia.Erro) {
        std::rethrow_exception(transferencia.Erro);
    }
    if (resultado != CURLE_OK) {
        if (FCancelado) {
            throw std::runtime_error(kCancelada);
        }
        if (transferencia.TempoEsgotado) {
            throw std::runtime_error("O servidor ficou " +
                                     std::to_string(FConfig.ResponseTimeout.count()) +
                                     " ms sem responder.");
        }
        throw std::runtime_error(FErro[0] != '\0' ? FErro.get() : curl_easy_strerror(resultado));
    }

    THttpResposta resposta;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.StatusCode);
    resposta.StatusText =
        transferencia.Frase.empty() ? FraseDoStatus(resposta.StatusCode) : transferencia.Frase;
    return resposta;
}
