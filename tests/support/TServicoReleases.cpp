#include "tests/support/TServicoReleases.h"

#include "catalog/CaminhoDasReleases.h"
#include "net/TextoAscii.h"
#include "tests/support/CertificadoDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// Bounds a stall, so a client that never times out fails its test instead of hanging it.
constexpr std::chrono::seconds kTravamentoMaximo{20};

// A listing's ten connections, kept alive, and those of the tests' other clients: with fewer
// threads, a connection waits for a kept-alive one to time out.
constexpr std::size_t kLinhasDoServico = 16;

// A listing opens ten connections at once; past the backlog of 5 that Debian's build of
// httplib listens with, a busy machine drops their SYNs and each waits a second to retry.
// httplib keeps its socket to itself, so it is found by its port and asked to listen again,
// which on Linux only changes the backlog.
void AlargarFilaDeConexoes(int porta) {
    // Only descriptors below 1024 are tried. The first IPv4 listening socket on the port gets
    // backlog 64, and if none matches nothing changes.
    for (int descritor = 0; descritor < 1024; ++descritor) {
        sockaddr_in endereco{};
        socklen_t tamanho = sizeof endereco;
        int ouvindo = 0;
        socklen_t tamanhoDoOuvindo = sizeof ouvindo;
        if (getsockname(descritor, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0 &&
            endereco.sin_family == AF_INET && ntohs(endereco.sin_port) == porta &&
            getsockopt(descritor, SOL_SOCKET, SO_ACCEPTCONN, &ouvindo, &tamanhoDoOuvindo) == 0 &&
            ouvindo != 0) {
            listen(descritor, 64);
            return;
        }
    }
}

// A missing or unparsable parameter gives padrao, so "page=abc" reads as page 1.
int LerParametro(const httplib::Request& pedido, const char* nome, int padrao) {
    if (!pedido.has_param(nome)) {
        return padrao;
    }
    return LerInteiro<int>(pedido.get_param_value(nome)).value_or(padrao);
}

// Inicio is nonzero only for a range response. Caminho is the published path, so cuts and byte
// counts of parts add up per file.
struct TArquivo {
    std::shared_ptr<const std::string> Bytes;  // shared with providers still sending it
    TServicoReleases::TOpcoesArquivo Opcoes;
    std::size_t Inicio = 0;  // of Bytes in the published file
    std::string Caminho;
};

struct TRedirecionamento {
    std::string Destino;
    int Status;
};

}  // namespace

// Setters and request threads share every mutable field below under Mutex; Acordar wakes waiting
// senders when Parando is set or a page is requested.
struct TServicoReleases::TImpl {
    explicit TImpl(TProtocolo protocolo) : Protocolo(protocolo) {}

    const TProtocolo Protocolo;
    std::optional<TPastaTemporaria> PastaDoCertificado;
    std::string Certificado;
    std::unique_ptr<httplib::Server> Servidor;
    std::thread Thread;
    int Porta = 0;

    mutable std::mutex Mutex;
    std::condition_variable Acordar;
    bool Parando = false;
    std::string Prefixo;
    std::vector<std::string> Releases;
    std::map<int, std::string> CorpoDaPagina;
    std::map<int, int> StatusDaPagina;
    std::multimap<int, std::pair<std::string, std::string>> CabecalhosDaPagina;
    std::set<int> PaginasCortadas;
    std::map<int, int> PaginasSeguradas;  // page, the page whose request releases it
    // Counts requests per page number so a held page can wait for another page's request.
    std::map<int, int> PedidosDaPagina;
    std::map<std::string, TArquivo, std::less<>> Arquivos;
    std::map<std::string, TRedirecionamento, std::less<>> Redirecionamentos;
    std::vector<TPedido> Pedidos;
    bool Links = false;
    bool Comprime = true;
    std::chrono::milliseconds AtrasoDasPaginas{0};
    // PaginasAgora counts page handlers running at once; MaximoDePaginas is its peak and is never
    // reset.
    int PaginasAgora = 0;
    int MaximoDePaginas = 0;
    // Absolute offsets of cuts already made per path, so each configured cut happens once per
    // publication.
    std::map<std::string, std::vector<std::size_t>, std::less<>> CortesFeitos;
    std::map<std::string, std::size_t, std::less<>> BytesEnviados;

    void ContarEnviados(const std::string& caminho, std::size_t bytes) {
        const std::lock_guard trava(Mutex);
        BytesEnviados[caminho] += bytes;
    }

    std::string Esquema() const { return Protocolo == TProtocolo::Https ? "https" : "http"; }

    // False once the service is stopping, so stalled senders give up.
    bool Esperar(std::chrono::milliseconds tempo) {
        std::unique_lock trava(Mutex);
        // wait_for with a predicate returns true only when Parando became true, so this returns
        // true after the full wait and false as soon as the service stops.
        return !Acordar.wait_for(trava, tempo, [this] { return Parando; });
    }

    // False when the page was not asked in time or the service is stopping.
    bool EsperarPedidoDaPagina(int pagina) {
        std::unique_lock trava(Mutex);
        // Returns true only if page pagina was requested within 20 seconds and the service is not
        // stopping. operator[] adds a zero count for a page not seen yet.
        return Acordar.wait_for(trava, kTravamentoMaximo, [&] {
            return Parando || PedidosDaPagina[pagina] > 0;
        }) && !Parando;
    }

    void Registrar(const httplib::Request& pedido) {
        TPedido registro;
        registro.Caminho = pedido.path;
        registro.Alvo = pedido.target;
        registro.PortaRemota = pedido.remote_port;
        for (const auto& [nome, valor] : pedido.headers) {
            // Names are lowercased and repeated headers joined, so two "Accept" headers "a" and
            // "b" become accept: "a, b".
            auto [it, novo] = registro.Cabecalhos.try_emplace(MinusculasAscii(nome), valor);
            if (!novo) {
                it->second += ", " + valor;
            }
        }
        const std::lock_guard trava(Mutex);
        Pedidos.push_back(std::move(registro));
    }

    void Atender(const httplib::Request& pedido, httplib::Response& resposta) {
        Registrar(pedido);
        // GitHub answers gzip; httplib would pick brotli at its top quality, which makes the
        // service the slow end of a benchmark.
        auto& cabecalhos = const_cast<httplib::Request&>(pedido).headers;
        std::unique_lock trava(Mutex);
        // With compression off the header is removed, so httplib sends plain bodies. A client
        // accepting gzip is narrowed to gzip alone. Any other value is left as sent.
        if (const auto aceita = cabecalhos.find("Accept-Encoding"); aceita != cabecalhos.end()) {
            if (!Comprime) {
                cabecalhos.erase(aceita);
            } else if (aceita->second.find("gzip") != std::string::npos) {
                aceita->second = "gzip";
            }
        }
        // Redirects are checked first, so they hide a page or file on the same path.
        if (const auto r = Redirecionamentos.find(pedido.path); r != Redirecionamentos.end()) {
            resposta.status = r->second.Status;
            resposta.set_header("Location", r->second.Destino);
            // A body of its own, so a client that stores it gets caught.
            resposta.set_content("corpo de um redirecionamento", "text/plain");
            return;
        }
        // pedido.path has no query string, so every page number and per_page matches this one
        // path.
        if (pedido.path == Prefixo + std::string(kCaminhoDasReleases)) {
            // The count and the notify let a page held until this one start sending.
            ++PedidosDaPagina[LerParametro(pedido, "page", 1)];
            Acordar.notify_all();
            // Counted under the lock; the delay runs unlocked, so page requests can overlap and
            // raise MaximoDePaginas. Esperar ends the delay early when the service stops.
            ++PaginasAgora;
            MaximoDePaginas = std::max(MaximoDePaginas, PaginasAgora);
            if (AtrasoDasPaginas.count() > 0) {
                const auto atraso = AtrasoDasPaginas;
                trava.unlock();
                Esperar(atraso);
                trava.lock();
            }
            AtenderPagina(pedido, resposta);
            // Covers the handler only. A cut or held page streams later from its content provider,
            // after this count has dropped.
            --PaginasAgora;
            return;
        }
        if (const auto a = Arquivos.find(pedido.path); a != Arquivos.end()) {
            // Copied under the lock so a later PublicarArquivo on the same path cannot change this
            // response. The shared bytes stay alive with the copy.
            const TArquivo arquivo = a->second;
            trava.unlock();
            AtenderArquivo(pedido, arquivo, resposta);
            return;
        }
        resposta.status = 404;
        resposta.set_content("Not Found", "text/plain");
    }

    // Called with Mutex held.
    void AtenderPagina(const httplib::Request& pedido, httplib::Response& resposta) {
        const int pagina = LerParametro(pedido, "page", 1);
        // per_page defaults to 30 and is clamped to 1..100, so per_page=500 serves 100.
        const int porPagina = std::clamp(LerParametro(pedido, "per_page", 30), 1, 100);
        const auto status = StatusDaPagina.find(pagina);
        resposta.status = status == StatusDaPagina.end() ? 200 : status->second;
        const auto [primeiro, ultimo] = CabecalhosDaPagina.equal_range(pagina);
        for (auto c = primeiro; c != ultimo; ++c) {
            resposta.set_header(c->second.first, c->second.second);
        }

        std::string corpo;
        if (const auto c = CorpoDaPagina.find(pagina); c != CorpoDaPagina.end()) {
            corpo = c->second;
        } else if (resposta.status != 200) {
            // A non-200 status with no set body gets, for example, {"message":"status 403"}.
            corpo = "{\"message\":\"status " + std::to_string(resposta.status) + "\"}";
        } else {
            corpo = "[";
            // Page 3 with per_page 10 serves Releases[20..29]. A page of 0 or below starts at
            // index 0. A page past the end serves [].
            const auto inicio = static_cast<std::size_t>(std::max(pagina - 1, 0)) * porPagina;
            for (std::size_t i = inicio; i < Releases.size() && i < inicio + porPagina; ++i) {
                corpo += (i > inicio ? "," : "") + Releases[i];
            }
            corpo += "]";
        }
        if (Links && resposta.status == 200 && CorpoDaPagina.count(pagina) == 0) {
            // Rounded up and at least 1: 25 releases at per_page 10 give 3 pages, and an empty
            // list gives 1.
            const int paginas =
                std::max<int>(1, static_cast<int>((Releases.size() + porPagina - 1) / porPagina));
            resposta.set_header("Link", TextoDosLinks(pagina, paginas, porPagina));
        }
        // A cut page stops at half its body, 50 of 100 bytes, while the full length is still
        // declared, so the client sees a short read. A held page sends nothing until page ate is
        // requested, and drops the connection if that takes over 20 seconds or the service stops.
        const bool cortar = PaginasCortadas.count(pagina) != 0;
        const auto segura = PaginasSeguradas.find(pagina);
        if (cortar || segura != PaginasSeguradas.end()) {
            const std::optional<int> ate =
                segura == PaginasSeguradas.end() ? std::nullopt : std::optional(segura->second);
            const auto bytes = std::make_shared<const std::string>(std::move(corpo));
            resposta.set_content_provider(
                bytes->size(), "application/json",
                [this, bytes, cortar, ate](std::size_t enviados, std::size_t,
                                           httplib::DataSink& sink) {
                    if (enviados == 0 && ate && !EsperarPedidoDaPagina(*ate)) {
                        return false;
                    }
                    const std::size_t fim = cortar ? bytes->size() / 2 : bytes->size();
                    return enviados < fim && sink.write(bytes->data() + enviados, fim - enviados);
                });
            return;
        }
        // httplib compresses it when the client asks, but only for this type written alone.
        resposta.set_content(corpo, "application/json");
    }

    std::string TextoDosLinks(int pagina, int paginas, int porPagina) const {
        const auto link = [&](int numero, const char* rel) {
            return "<" + Esquema() + "://127.0.0.1:" + std::to_string(Porta) +
                   "/repositories/4711/releases?per_page=" + std::to_string(porPagina) +
                   "&page=" + std::to_string(numero) + ">; rel=\"" + rel + "\"";
        };
        std::vector<std::string> links;
        // Page 2 of 3 at per_page 10 gives prev 1, next 3, last 3, then first 1. The last page
        // gives only prev and first, and a single page only first.
        if (pagina > 1) {
            links.push_back(link(pagina - 1, "prev"));
        }
        if (pagina < paginas) {
            links.push_back(link(pagina + 1, "next"));
            links.push_back(link(paginas, "last"));
        }
        links.push_back(link(1, "first"));
        std::string valor;
        for (const std::string& l : links) {
            valor += (valor.empty() ? "" : ", ") + l;
        }
        return valor;
    }

    // The part of the file a range request gets, or the whole file.
    static TArquivo Intervalo(const httplib::Request& pedido, const TArquivo& arquivo,
                              httplib::Response& resposta) {
        // httplib would cut the body by the request's range on its own; the options decide here.
        auto& intervalos = const_cast<httplib::Request&>(pedido).ranges;
        // Whether a range was asked comes from httplib's parse; which start is served comes from
        // the Range header text below.
        const bool pediu = !intervalos.empty();
        intervalos.clear();
        const TOpcoesArquivo& opcoes = arquivo.Opcoes;
        if (!opcoes.ETag.empty()) {
            resposta.set_header("ETag", opcoes.ETag);
        }
        // The range is honoured only when If-Range is absent or equals the ETag, unless
        // IgnoraIfRange skips that check.
        const bool mesmaVersao = opcoes.IgnoraIfRange || !pedido.has_header("If-Range") ||
                                 pedido.get_header_value("If-Range") == opcoes.ETag;
        const std::string faixa = pedido.get_header_value("Range");
        std::size_t inicio = 0;
        // Only "bytes=N-" is read: from_chars stops at the dash, so "bytes=100-199" is served like
        // "bytes=100-". Any refusal, bad form or start at or past the end serves the whole file
        // with its own status.
        if (!pediu || !opcoes.AceitaIntervalos || !mesmaVersao || !faixa.starts_with("bytes=") ||
            std::from_chars(faixa.data() + 6, faixa.data() + faixa.size(), inicio).ec !=
                std::errc() ||
            inicio >= arquivo.Bytes->size()) {
            return arquivo;
        }
        const std::size_t total = arquivo.Bytes->size();
        // For a 1000-byte file and start 100 this gives "bytes 100-999/1000", and 900 bytes sent
        // with status 206.
        resposta.set_header("Content-Range", "bytes " + std::to_string(inicio) + "-" +
                                                 std::to_string(total - 1) + "/" +
                                                 std::to_string(total));
        TArquivo parte{std::make_shared<const std::string>(arquivo.Bytes->substr(inicio)), opcoes,
                       inicio, arquivo.Caminho};
        parte.Opcoes.Status = 206;
        return parte;
    }

    void AtenderArquivo(const httplib::Request& pedido, const TArquivo& inteiro,
                        httplib::Response& resposta) {
        const TArquivo arquivo = Intervalo(pedido, inteiro, resposta);
        const TOpcoesArquivo& opcoes = arquivo.Opcoes;
        // Stalls up to 20 seconds, or until the service stops, before any header, then answers 503
        // with no body.
        if (opcoes.Falha == TFalha::TravarAntesDosCabecalhos) {
            Esperar(kTravamentoMaximo);
            resposta.status = 503;
            return;
        }
        resposta.status = opcoes.Status;
        const bool simples = !opcoes.SemContentLength && opcoes.Falha == TFalha::Nenhuma &&
                             opcoes.AtrasoEntreBlocos.count() == 0 && opcoes.CortesEm.empty() &&
                             !opcoes.BytesPorConexao;
        if (simples) {
            // All bytes are counted up front, since httplib sends this body by itself.
            ContarEnviados(arquivo.Caminho, arquivo.Bytes->size());
            resposta.set_content(*arquivo.Bytes, opcoes.ContentType);
            return;
        }
        if (opcoes.SemContentLength) {
            // Without a length the body goes out chunked, and done() marks its end once every byte
            // has been sent.
            resposta.set_chunked_content_provider(
                opcoes.ContentType, [this, arquivo](std::size_t enviados, httplib::DataSink& sink) {
                    if (enviados == arquivo.Bytes->size()) {
                        sink.done();
                        return true;
                    }
                    return EnviarBloco(arquivo, enviados, sink);
                });
            return;
        }
        resposta.set_content_provider(
            arquivo.Bytes->size(), opcoes.ContentType,
            [this, arquivo](std::size_t enviados, std::size_t, httplib::DataSink& sink) {
                return EnviarBloco(arquivo, enviados, sink);
            });
    }

    // The first cut not made yet past where this response starts, relative to its bytes.
    std::optional<std::size_t> ProximoCorte(const TArquivo& arquivo) {
        // With CortesEm {100, 300} and a part starting at 150, 100 is skipped as not past the
        // start, and 150 is returned (300 - 150). A cut already made is skipped.
        const std::lock_guard trava(Mutex);
        const auto& feitos = CortesFeitos[arquivo.Caminho];
        std::optional<std::size_t> proximo;
        for (const std::size_t corte : arquivo.Opcoes.CortesEm) {
            if (corte > arquivo.Inicio &&
                std::find(feitos.begin(), feitos.end(), corte) == feitos.end() &&
                (!proximo || corte - arquivo.Inicio < *proximo)) {
                proximo = corte - arquivo.Inicio;
            }
        }
        return proximo;
    }

    void MarcarCorte(const TArquivo& arquivo, std::size_t relativo) {
        const std::lock_guard trava(Mutex);
        // Stored as an absolute offset so responses that start elsewhere match it.
        CortesFeitos[arquivo.Caminho].push_back(arquivo.Inicio + relativo);
    }

    // Returning false makes httplib drop the connection.
    bool EnviarBloco(const TArquivo& arquivo, std::size_t enviados, httplib::DataSink& sink) {
        const TOpcoesArquivo& opcoes = arquivo.Opcoes;
        const std::string& bytes = *arquivo.Bytes;
        // The delay applies between blocks, not before the first, and a stop during it drops the
        // connection.
        if (enviados > 0 && opcoes.AtrasoEntreBlocos.count() > 0 &&
            !Esperar(opcoes.AtrasoEntreBlocos)) {
            return false;
        }
        std::size_t limite = std::min(bytes.size(), opcoes.BytesPorConexao.value_or(bytes.size()));
        // A BytesPorConexao of 400 on a 1000-byte response sends bytes 0 to 399 and then drops,
        // counted from where this response starts.
        if (enviados >= limite && limite < bytes.size()) {
            return false;
        }
        // A cut past that per-connection limit waits for a later connection.
        if (const auto corte = ProximoCorte(arquivo); corte && *corte <= limite) {
            limite = *corte;
            if (enviados >= limite) {
                // Recorded only when reached, so a retry, even one starting again at 0, passes
                // this offset next time.
                MarcarCorte(arquivo, *corte);
                return false;
            }
        }
        // Any Falha overrides the limits above: the response stops at half its own bytes, 500 of
        // 1000, after a stall of up to 20 seconds for TravarNoMeio.
        if (opcoes.Falha != TFalha::Nenhuma) {
            limite = bytes.size() / 2;
            if (enviados >= limite) {
                if (opcoes.Falha == TFalha::TravarNoMeio) {
                    Esperar(kTravamentoMaximo);
                }
                return false;
            }
        }
        const std::size_t tamanho =
            std::min(limite - enviados, std::max<std::size_t>(opcoes.TamanhoDoBloco, 1));
        ContarEnviados(arquivo.Caminho, tamanho);
        return sink.write(bytes.data() + enviados, tamanho);
    }
};

// Both sides are lowercased, so the lookup ignores case, matching how Registrar stored the names.
std::optional<std::string> TServicoReleases::TPedido::Cabecalho(std::string_view nome) const {
    const auto it = Cabecalhos.find(MinusculasAscii(nome));
    return it == Cabecalhos.end() ? std::nullopt : std::optional(it->second);
}

TServicoReleases::TServicoReleases(TProtocolo protocolo)
    : FImpl(std::make_unique<TImpl>(protocolo)) {
    TImpl& impl = *FImpl;
    // The self-signed certificate is generated in a temporary folder kept for the service's
    // lifetime; Certificado holds its file path for clients to trust.
    if (protocolo == TProtocolo::Https) {
        impl.PastaDoCertificado.emplace("korvane-certificado");
        const TCertificadoDeTeste certificado =
            GerarCertificadoAutoassinado(impl.PastaDoCertificado->Caminho());
        impl.Certificado = certificado.Certificado.string();
        impl.Servidor = std::make_unique<httplib::SSLServer>(
            certificado.Certificado.string().c_str(), certificado.Chave.string().c_str());
    } else {
        impl.Servidor = std::make_unique<httplib::Server>();
    }
    httplib::Server& servidor = *impl.Servidor;
    if (!servidor.is_valid()) {
        throw std::runtime_error("Servidor de teste inválido");
    }
    // Short, so a client still holding an idle connection does not hold up the destructor.
    servidor.set_keep_alive_timeout(1);
    // One connection can serve at most 100 requests before httplib closes it.
    servidor.set_keep_alive_max_count(100);
    // httplib writes headers and body apart; with Nagle each response waits for a delayed ACK.
    servidor.set_tcp_nodelay(true);
    // Each request runs on one of kLinhasDoServico pool threads, and a stalled file or held page
    // occupies one until it resumes or the service stops.
    servidor.new_task_queue = [] { return new httplib::ThreadPool(kLinhasDoServico); };
    // One handler for every GET path. impl is captured by reference and outlives the server
    // thread, which the destructor joins.
    servidor.Get(".*", [&impl](const httplib::Request& pedido, httplib::Response& resposta) {
        impl.Atender(pedido, resposta);
    });

    // Binding before listening is what lets AlargarFilaDeConexoes find the socket and the
    // constructor return a known port.
    impl.Porta = servidor.bind_to_any_port("127.0.0.1");
    if (impl.Porta <= 0) {
        throw std::runtime_error("Servidor de teste não conseguiu uma porta em 127.0.0.1");
    }
    AlargarFilaDeConexoes(impl.Porta);
    impl.Thread = std::thread([&servidor] { servidor.listen_after_bind(); });
    // stop() before the loop runs would be lost and the join would hang.
    while (!servidor.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TServicoReleases::~TServicoReleases() {
    {
        // Parando is set under the lock and then signalled, so every Esperar wait returns false
        // and stalled providers drop their connections. Without that, stop and join could wait up
        // to 20 seconds per stall.
        const std::lock_guard trava(FImpl->Mutex);
        FImpl->Parando = true;
    }
    FImpl->Acordar.notify_all();
    FImpl->Servidor->stop();
    FImpl->Thread.join();
}

int TServicoReleases::Porta() const {
    return FImpl->Porta;
}

std::string TServicoReleases::Certificado() const {
    return FImpl->Certificado;
}

std::string TServicoReleases::BaseUrl() const {
    return FImpl->Esquema() + "://127.0.0.1:" + std::to_string(FImpl->Porta);
}

std::string TServicoReleases::Url(std::string_view caminho) const {
    return BaseUrl() + std::string(caminho);
}

std::string TServicoReleases::UrlLocalhost(std::string_view caminho) const {
    return FImpl->Esquema() + "://localhost:" + std::to_string(FImpl->Porta) + std::string(caminho);
}

// Changes the listing path for later requests, as well as ApiUrl and CaminhoDasReleases.
void TServicoReleases::DefinirPrefixo(std::string prefixo) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->Prefixo = std::move(prefixo);
}

std::string TServicoReleases::ApiUrl() const {
    const std::lock_guard trava(FImpl->Mutex);
    return BaseUrl() + FImpl->Prefixo;
}

std::string TServicoReleases::CaminhoDasReleases() const {
    const std::lock_guard trava(FImpl->Mutex);
    return FImpl->Prefixo + std::string(kCaminhoDasReleases);
}

// Each entry is one release object's JSON text, such as ReleaseJson's, joined with commas into a
// page.
void TServicoReleases::DefinirReleases(std::vector<std::string> releases) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->Releases = std::move(releases);
}

// A set body replaces the generated one for that page and turns off its Link header.
void TServicoReleases::DefinirCorpoDaPagina(int pagina, std::string corpo) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->CorpoDaPagina[pagina] = std::move(corpo);
}

void TServicoReleases::DefinirStatusDaPagina(int pagina, int status) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->StatusDaPagina[pagina] = status;
}

// A multimap, so a name added twice is sent twice.
void TServicoReleases::DefinirCabecalhoDaPagina(int pagina, std::string nome, std::string valor) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->CabecalhosDaPagina.emplace(pagina, std::pair(std::move(nome), std::move(valor)));
}

void TServicoReleases::CortarPagina(int pagina, bool cortar) {
    const std::lock_guard trava(FImpl->Mutex);
    if (cortar) {
        FImpl->PaginasCortadas.insert(pagina);
    } else {
        FImpl->PaginasCortadas.erase(pagina);
    }
}

void TServicoReleases::SegurarPagina(int pagina, int ate) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->PaginasSeguradas[pagina] = ate;
}

void TServicoReleases::EnviarLinks(bool enviar) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->Links = enviar;
}

void TServicoReleases::Comprimir(bool comprimir) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->Comprime = comprimir;
}

void TServicoReleases::DefinirAtrasoDasPaginas(std::chrono::milliseconds atraso) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->AtrasoDasPaginas = atraso;
}

int TServicoReleases::MaximoDePaginasAoMesmoTempo() const {
    const std::lock_guard trava(FImpl->Mutex);
    return FImpl->MaximoDePaginas;
}

// Not a default argument: GCC cannot use TOpcoesArquivo's initializers inside the class.
void TServicoReleases::PublicarArquivo(std::string caminho, std::string bytes) {
    PublicarArquivo(std::move(caminho), std::move(bytes), TOpcoesArquivo{});
}

// Republishing replaces the bytes and clears the cuts made so far, so every cut happens again.
// Responses already sending keep the old bytes.
void TServicoReleases::PublicarArquivo(std::string caminho, std::string bytes,
                                       TOpcoesArquivo opcoes) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->CortesFeitos.erase(caminho);
    TArquivo arquivo{std::make_shared<const std::string>(std::move(bytes)), std::move(opcoes), 0,
                     caminho};
    FImpl->Arquivos[std::move(caminho)] = std::move(arquivo);
}

void TServicoReleases::Redirecionar(std::string deCaminho, std::string paraUrl, int status) {
    const std::lock_guard trava(FImpl->Mutex);
    FImpl->Redirecionamentos[std::move(deCaminho)] = TRedirecionamento{std::move(paraUrl), status};
}

// Counts every recorded request with exactly this path, including redirects and 404s; query
// strings are not part of the path.
int TServicoReleases::ContarPedidos(std::string_view caminho) const {
    const std::lock_guard trava(FImpl->Mutex);
    return static_cast<int>(
        std::count_if(FImpl->Pedidos.begin(), FImpl->Pedidos.end(),
                      [caminho](const TPedido& p) { return p.Caminho == caminho; }));
}

// A path never served, or served by a redirect or a page, gives 0.
std::size_t TServicoReleases::BytesEnviados(std::string_view caminho) const {
    const std::lock_guard trava(FImpl->Mutex);
    const auto it = FImpl->BytesEnviados.find(caminho);
    return it == FImpl->BytesEnviados.end() ? 0 : it->second;
}

std::vector<TServicoReleases::TPedido> TServicoReleases::Pedidos() const {
    const std::lock_guard trava(FImpl->Mutex);
    return FImpl->Pedidos;
}

TServicoReleases::TPedido TServicoReleases::UltimoPedido() const {
    const std::lock_guard trava(FImpl->Mutex);
    // Throws logic_error before any request has arrived.
    if (FImpl->Pedidos.empty()) {
        throw std::logic_error("O serviço de teste ainda não recebeu pedidos");
    }
    return FImpl->Pedidos.back();
}
