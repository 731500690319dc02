#include "net/THttpClient.h"

#include "net/FrasesDeStatus.h"
#include "net/TCorpoGrandeDemais.h"
#include "net/TextoAscii.h"
#include "net/TextosDeFalha.h"
#include "net/Utf8.h"

#include <curl/curl.h>
#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <exception>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using TRelogio = std::chrono::steady_clock;

constexpr const char* kCancelada = "Transferência cancelada.";

// curl's own tool reads 100 KiB at a time; its library, 16 KiB. Fewer, larger blocks mean
// fewer calls into the write path and fewer, larger writes to the file.
constexpr long kBlocoDeRecepcao = 512 * 1024;

// Content-Length only hints at the body's size, so what it may make us reserve is bounded.
constexpr std::int64_t kReservaMaxima = 32 * 1024 * 1024;

// curl takes its time-outs as long, 32 bits on Windows; about 24 days is wait enough.
constexpr std::chrono::milliseconds kMaiorTempo{0x7fffffff};

std::chrono::milliseconds Limitado(std::chrono::milliseconds tempo) {
    return std::clamp(tempo, std::chrono::milliseconds(1), kMaiorTempo);
}

THttpConfig ConfigLimitada(THttpConfig config) {
    config.ConnectTimeout = Limitado(config.ConnectTimeout);
    config.ResponseTimeout = Limitado(config.ResponseTimeout);
    config.PrazoDoTexto = Limitado(config.PrazoDoTexto);
    return config;
}

bool EhHttps(std::string_view url) {
    constexpr std::string_view kHttps = "https://";
    return url.size() >= kHttps.size() &&
           std::equal(kHttps.begin(), kHttps.end(), url.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

std::string Segundos(std::chrono::milliseconds tempo) {
    return std::to_string((tempo.count() + 999) / 1000) + " s";
}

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

// "scheme://host:port" in lower case, empty when url cannot be read, so it matches nothing.
std::string OrigemDe(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> partes(curl_url(), &curl_url_cleanup);
    if (!partes || curl_url_set(partes.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return {};
    }
    std::string origem;
    for (const auto& [parte, separador] :
         {std::pair{CURLUPART_SCHEME, "://"}, std::pair{CURLUPART_HOST, ":"},
          std::pair{CURLUPART_PORT, ""}}) {
        char* valor = nullptr;
        if (curl_url_get(partes.get(), parte, &valor, CURLU_DEFAULT_PORT) != CURLUE_OK) {
            return {};
        }
        origem += valor;
        origem += separador;
        curl_free(valor);
    }
    std::transform(origem.begin(), origem.end(), origem.begin(), MinusculaAscii);
    return origem;
}

// -1 for anything but a positive number, so callers need not tell "unknown" from "empty".
std::int64_t LerTamanho(std::string_view valor) {
    const auto tamanho = LerInteiro<std::int64_t>(valor);
    return tamanho && *tamanho > 0 ? *tamanho : -1;
}

}  // namespace

// State of one request: curl calls back into it, and it outlives curl_easy_perform.
struct THttpClient::TTransferencia {
    explicit TTransferencia(THttpClient& client) : Client(client) {}

    THttpClient& Client;
    std::ostream* Destino = nullptr;
    std::string* Corpo = nullptr;
    TProgresso Progresso;
    std::function<void(const THttpResposta&)> AoComecarCorpo;
    std::size_t Limite = std::numeric_limits<std::size_t>::max();  // of Corpo
    bool PassouDoLimite = false;
    TRelogio::time_point Inicio = TRelogio::now();
    bool PrazoEsgotado = false;
    // The minimum speed is judged over windows of ResponseTimeout.
    TRelogio::time_point InicioDaJanela;
    curl_off_t RecebidoAntesDaJanela = 0;
    bool LentoDemais = false;
    bool Https = false;

    // Response being received; a redirect or 1xx status line starts a new one.
    long Codigo = 0;
    std::string Frase;
    std::int64_t Tamanho = -1;
    std::vector<std::pair<std::string, std::string>> Cabecalhos;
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
    // errno of a failed write into Destino, 0 when the stream did not say.
    int ErroAoGravar = 0;

    void NovaResposta(std::string_view linha) {
        Codigo = 0;
        Frase.clear();
        Tamanho = -1;
        Cabecalhos.clear();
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
            if (Informar && AoComecarCorpo) {
                AoComecarCorpo(THttpResposta{Codigo, Frase, {}, Cabecalhos});
            }
            // One allocation for the whole page instead of a copy at every doubling, with the
            // room past the end that lets the JSON parser read it where it lies.
            if (Informar && Corpo != nullptr && Tamanho > 0 &&
                static_cast<std::uint64_t>(Tamanho) <= static_cast<std::uint64_t>(Limite)) {
                Corpo->reserve(static_cast<std::size_t>(std::min(Tamanho, kReservaMaxima)) +
                               simdjson::SIMDJSON_PADDING);
            }
            if (Informar && Progresso) {
                Progresso(Tamanho, 0);
            }
            return;
        }
        const auto doisPontos = conteudo.find(':');
        if (doisPontos == std::string_view::npos) {
            return;
        }
        std::string nome(Aparar(conteudo.substr(0, doisPontos)));
        std::transform(nome.begin(), nome.end(), nome.begin(), MinusculaAscii);
        const std::string_view valor = Aparar(conteudo.substr(doisPontos + 1));
        if (nome == "content-length") {
            Tamanho = LerTamanho(valor);
        }
        Cabecalhos.emplace_back(std::move(nome), valor);
    }

    // A text body past the limit is refused as soon as it is announced or received.
    bool CabeNoLimite(std::size_t mais) {
        const std::size_t atual = Corpo->size();
        const bool anunciadoDemais =
            Tamanho > 0 && static_cast<std::uint64_t>(Tamanho) > static_cast<std::uint64_t>(Limite);
        if (anunciadoDemais || mais > Limite - atual) {
            PassouDoLimite = true;
            return false;
        }
        return true;
    }

    bool Guardar(const char* dados, std::size_t tamanho) {
        UltimaAtividade = TRelogio::now();
        if (Destino != nullptr) {
            errno = 0;
            Destino->write(dados, static_cast<std::streamsize>(tamanho));
            if (!*Destino) {
                ErroAoGravar = errno;
                return false;
            }
        } else {
            if (!CabeNoLimite(tamanho)) {
                return false;
            }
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
        if (Corpo != nullptr && agora - Inicio > Client.FConfig.PrazoDoTexto) {
            PrazoEsgotado = true;
            return false;
        }
        if (Destino != nullptr && Aguardando) {
            return VelocidadeBasta(agora, recebido);
        }
        return true;
    }

    bool VelocidadeBasta(TRelogio::time_point agora, curl_off_t recebido) {
        const auto janela = Client.FConfig.ResponseTimeout;
        if (agora - InicioDaJanela < janela) {
            return true;
        }
        const double minimo = static_cast<double>(Client.FConfig.BytesPorSegundoMinimos) *
                              std::chrono::duration<double>(janela).count();
        if (static_cast<double>(recebido - RecebidoAntesDaJanela) < minimo) {
            LentoDemais = true;
            return false;
        }
        InicioDaJanela = agora;
        RecebidoAntesDaJanela = recebido;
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
        t.InicioDaJanela = t.UltimaAtividade;
        t.RecebidoAntesDaJanela = 0;
        return CURL_PREREQFUNC_OK;
    }
};

void THttpClient::TLiberarLista::operator()(curl_slist* lista) const {
    curl_slist_free_all(lista);
}

THttpClient::THttpClient(THttpConfig config)
    : FCurl(nullptr),
      FErro(std::make_unique<char[]>(CURL_ERROR_SIZE)),
      FConfig(ConfigLimitada(std::move(config))) {
    IniciarCurlUmaVez();
    // Owned here until every option is set, so a throw below does not leak it.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        throw std::runtime_error("Não foi possível iniciar o libcurl.");
    }
    CURL* const c = curl.get();

    if (!FConfig.Token.empty()) {
        FOrigemDaApi = OrigemDe(FConfig.ApiUrl);
    }
    // curl keeps a custom Authorization header off redirects to another host or port.
    Definir(c, CURLOPT_UNRESTRICTED_AUTH, 0L);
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
    if (!FConfig.CertificadosConfiaveis.empty()) {
        Definir(c, CURLOPT_CAINFO, FConfig.CertificadosConfiaveis.c_str());
    }
#ifdef _WIN32
    // OpenSSL builds of curl know no CA bundle on Windows; trust the system's store instead.
    Definir(c, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
#ifdef _WIN32
    // Company proxies ask for NTLM or Negotiate; an empty user and password make curl answer
    // through SSPI as the signed-in user, with no password of ours anywhere.
    Definir(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
    Definir(c, CURLOPT_PROXYUSERPWD, ":");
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

THttpResposta THttpClient::Get(const std::string& url, std::size_t limite) {
    std::string bruto;
    TTransferencia transferencia(*this);
    transferencia.Corpo = &bruto;
    transferencia.Limite = limite;
    THttpResposta resposta = Executar(url, transferencia);
    resposta.Body = CorrigirUtf8(std::move(bruto));
    return resposta;
}

THttpResposta THttpClient::GetParaArquivo(const std::string& url, std::ostream& destino,
                                          TProgresso progresso, TPedidoDeArquivo pedido) {
    TTransferencia transferencia(*this);
    transferencia.Destino = &destino;
    transferencia.Progresso = std::move(progresso);
    transferencia.AoComecarCorpo = std::move(pedido.AoComecarCorpo);
    return Executar(url, transferencia, pedido.Cabecalhos);
}

std::string THttpClient::TextoDaFalhaDoCurl(int resultado,
                                            const TTransferencia& transferencia) const {
    if (transferencia.TempoEsgotado) {
        return TextoDaFalha(
            TCausaDaFalha::TempoDeResposta,
            "nada recebido em " + std::to_string(FConfig.ResponseTimeout.count()) + " ms");
    }
    if (transferencia.ErroAoGravar != 0) {
        return TextoDaFalhaDoSistema(
            std::error_code(transferencia.ErroAoGravar, std::generic_category()));
    }
    CURL* const c = static_cast<CURL*>(FCurl);
    long erroDoSistema = 0;
    long respostaDoProxy = 0;
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &erroDoSistema);
    curl_easy_getinfo(c, CURLINFO_HTTP_CONNECTCODE, &respostaDoProxy);
    const auto codigo = static_cast<CURLcode>(resultado);
    const std::string detalhe = FErro[0] != '\0' ? FErro.get() : curl_easy_strerror(codigo);
    return TextoDaFalha(CausaDoCurl(resultado, erroDoSistema, respostaDoProxy),
                        detalhe + ", curl " + std::to_string(resultado));
}

THttpResposta THttpClient::Executar(const std::string& url, TTransferencia& transferencia,
                                    const std::vector<std::string>& cabecalhos) {
    if (FCancelado) {
        throw std::runtime_error(kCancelada);
    }
    CURL* const c = static_cast<CURL*>(FCurl);
    Definir(c, CURLOPT_URL, url.c_str());
    if (FConfig.EscolherProxy) {
        const auto proxy = FConfig.EscolherProxy(url);
        Definir(c, CURLOPT_PROXY, proxy ? proxy->c_str() : nullptr);
    }
    // An empty "Accept:" makes curl drop the "Accept: */*" it would add.
    std::vector<std::string> linhas{"Accept:"};
    if (!FOrigemDaApi.empty() && OrigemDe(url) == FOrigemDaApi) {
        linhas.push_back("Authorization: Bearer " + FConfig.Token);
    }
    linhas.insert(linhas.end(), cabecalhos.begin(), cabecalhos.end());
    FCabecalhos.reset();
    for (const std::string& linha : linhas) {
        curl_slist* const lista = curl_slist_append(FCabecalhos.get(), linha.c_str());
        if (lista == nullptr) {
            throw std::bad_alloc();
        }
        FCabecalhos.release();
        FCabecalhos.reset(lista);
    }
    Definir(c, CURLOPT_HTTPHEADER, FCabecalhos.get());
    Definir(c, CURLOPT_HTTPGET, 1L);
    // What came over TLS must not be swapped on the way for something that did not.
    transferencia.Https = EhHttps(url);
    Definir(c, CURLOPT_REDIR_PROTOCOLS_STR, transferencia.Https ? "https" : "http,https");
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
        FalharTransferencia(transferencia, resultado);
    }

    THttpResposta resposta;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.StatusCode);
    resposta.StatusText =
        transferencia.Frase.empty() ? FraseDoStatus(resposta.StatusCode) : transferencia.Frase;
    resposta.Cabecalhos = std::move(transferencia.Cabecalhos);
    return resposta;
}

void THttpClient::FalharTransferencia(const TTransferencia& transferencia, int resultado) {
    if (FCancelado) {
        throw std::runtime_error(kCancelada);
    }
    if (transferencia.PassouDoLimite) {
        throw TCorpoGrandeDemais("A resposta passa de " +
                                 std::to_string(transferencia.Limite >> 20) + " MB.");
    }
    if (transferencia.PrazoEsgotado) {
        throw std::runtime_error("O servidor não entregou a resposta em " +
                                 Segundos(FConfig.PrazoDoTexto) + ".");
    }
    if (transferencia.LentoDemais) {
        throw std::runtime_error("O download ficou abaixo de " +
                                 std::to_string(FConfig.BytesPorSegundoMinimos) + " bytes/s por " +
                                 Segundos(FConfig.ResponseTimeout) + " e foi interrompido.");
    }
    if (static_cast<CURLcode>(resultado) == CURLE_UNSUPPORTED_PROTOCOL && transferencia.Https) {
        throw std::runtime_error(
            "Redirecionamento recusado: um endereço https levou a um endereço que não é https.");
    }
    throw std::runtime_error(TextoDaFalhaDoCurl(resultado, transferencia));
}
