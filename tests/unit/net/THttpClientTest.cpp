/*
 * Exercises THttpClient end to end against a local TServicoReleases, which each fixture test gets
 * fresh. Get returns the body in the response. GetParaArquivo streams it to an ostream with an
 * optional progress callback. GetJuntos fetches several URLs at once and hands the results back in
 * list order to a callback that can stop the set. The tests cover redirects, token scoping,
 * refused schemes, connection reuse, progress, error statuses, UTF-8 repair, timeouts, cut
 * connections, cancelling, failing destinations, size limits and compression.
 */
#include "net/TCorpoGrandeDemais.h"
#include "net/THttpClient.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <latch>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TFalha = TServicoReleases::TFalha;
using TEvento = std::pair<std::int64_t, std::int64_t>;

const THttpConfig kConfig{"Korvane-Teste/1.0", 5000ms, 5000ms};

// Produces position-dependent bytes: i = 1 gives 31, and i = 9 gives 279 % 251 = 28. The 251-byte
// period divides neither 1024 nor 2048, the block sizes these tests set, so a lost or repeated
// block changes the result.
std::string Bytes(std::size_t tamanho) {
    std::string bytes(tamanho, '\0');
    for (std::size_t i = 0; i < tamanho; ++i) {
        bytes[i] = static_cast<char>((i * 31) % 251);
    }
    return bytes;
}

// The message of what acao throws, empty when it does not.
// /nome/0 -> /nome/1 -> ... -> destino, saltos redirects in all; returns the first URL.
std::string CriarCadeia(TServicoReleases& servico, const std::string& nome, int saltos,
                        const std::string& destino) {
    // For saltos = 2, /nome/0 redirects to /nome/1 and /nome/1 redirects to destino. With saltos =
    // 0 no redirect is made, and the returned /nome/0 is unpublished.
    for (int i = 0; i < saltos; ++i) {
        const std::string proximo =
            i + 1 == saltos ? destino : servico.Url("/" + nome + "/" + std::to_string(i + 1));
        servico.Redirecionar("/" + nome + "/" + std::to_string(i), proximo);
    }
    return servico.Url("/" + nome + "/0");
}

// Accepts the first bytes given, then fails like a full disk.
class TBufferQueEnche : public std::streambuf {
public:
    explicit TBufferQueEnche(std::streamsize capacidade) : FLivre(capacidade) {}

protected:
    // Takes at most the remaining capacity and reports how many bytes it took. Once a write comes
    // up short, std::ostream sets badbit on the stream.
    std::streamsize xsputn(const char*, std::streamsize tamanho) override {
        const std::streamsize aceitos = std::min(tamanho, FLivre);
        FLivre -= aceitos;
        return aceitos;
    }
    // No put area is ever set, so single characters also arrive here and are refused.
    int_type overflow(int_type) override { return traits_type::eof(); }

private:
    std::streamsize FLivre;
};

class THttpClientTest : public ::testing::Test {
protected:
    TServicoReleases Servico;
};

TEST_F(THttpClientTest, SegueCincoRedirecionamentosENaoUmSexto) {
    const std::string corpo = "corpo final";
    Servico.PublicarArquivo("/final", corpo);
    // Each run gets its own chain name, so the five-hop and six-hop chains never share paths and
    // the /final count tells which runs arrived.
    for (const auto& [saltos, segue] : {std::pair{5, true}, std::pair{6, false}}) {
        SCOPED_TRACE(saltos);
        const std::string nome = "cadeia" + std::to_string(saltos);
        const std::string url = CriarCadeia(Servico, nome, saltos, Servico.Url("/final"));
        THttpClient client(kConfig);
        std::ostringstream destino;
        const std::string erro = ErroDe([&] { client.GetParaArquivo(url, destino); });
        if (segue) {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(destino.str(), corpo);  // no redirect body before it
        } else {
            EXPECT_NE(erro, "");
            EXPECT_EQ(Servico.ContarPedidos("/final"), 1);  // only the five-hop run got there
            EXPECT_EQ(destino.str(), "");
        }
    }
}

TEST_F(THttpClientTest, CabecalhosDoPedidoMesmoAposRedirecionarParaOutroHost) {
    Servico.PublicarArquivo("/destino", "ok");
    // Redirects to the same port under the localhost name, so the second request goes to a
    // different host name.
    Servico.Redirecionar("/origem", Servico.UrlLocalhost("/destino"));
    for (const std::string userAgent : {"Korvane-Teste/1.0", ""}) {
        SCOPED_TRACE(userAgent);
        THttpClient client(THttpConfig{userAgent, 5000ms, 5000ms});
        const std::size_t antes = Servico.Pedidos().size();
        ASSERT_EQ(client.Get(Servico.Url("/origem")).Body, "ok");

        const auto pedidos = Servico.Pedidos();
        ASSERT_EQ(pedidos.size(), antes + 2);
        EXPECT_EQ(pedidos.back().Cabecalho("Host"), "localhost:" + std::to_string(Servico.Porta()));
        for (std::size_t i = antes; i < pedidos.size(); ++i) {
            // An empty user agent must drop the header entirely rather than send it blank, and
            // neither request sends an Accept header.
            EXPECT_EQ(pedidos[i].Cabecalho("User-Agent"),
                      userAgent.empty() ? std::nullopt : std::optional(userAgent));
            EXPECT_FALSE(pedidos[i].Cabecalho("Accept"));
        }
    }
}

TEST_F(THttpClientTest, TokenSoVaiParaOHostDaApi) {
    // The API on one loopback port, the download host on another, as GitHub's are apart.
    TServicoReleases armazem;
    armazem.PublicarArquivo("/arquivo", "bytes");
    Servico.DefinirPrefixo("/api/v3");
    Servico.PublicarArquivo("/api/v3/pagina", "[]");
    Servico.Redirecionar("/api/v3/asset", armazem.Url("/arquivo"));
    Servico.Redirecionar("/api/v3/outro-nome", Servico.UrlLocalhost("/api/v3/pagina"));
    // The fourth and fifth values are the token and the API base URL. The cases show the token
    // goes out as a Bearer Authorization header only on requests to that host name and port.
    THttpClient client(THttpConfig{"Korvane-Teste", 5000ms, 5000ms, "segredo", Servico.ApiUrl()});

    // outro-nome redirects to the same port under localhost, so its second request carries no
    // token. asset redirects to armazem, whose requests never get one.
    const struct {
        std::string Url;
        std::vector<std::optional<std::string>> NaApi;  // one per request the API saw
        std::optional<std::string> NoArmazem;           // on the download host's last one
    } casos[] = {
        {Servico.Url("/api/v3/pagina"), {"Bearer segredo"}, std::nullopt},
        {Servico.Url("/api/v3/asset"), {"Bearer segredo"}, std::nullopt},
        // Same port under another host name: a different host for the token.
        {Servico.Url("/api/v3/outro-nome"), {"Bearer segredo", std::nullopt}, std::nullopt},
        {armazem.Url("/arquivo"), {}, std::nullopt},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Url);
        const std::size_t antesNaApi = Servico.Pedidos().size();
        const std::size_t antesNoArmazem = armazem.Pedidos().size();
        const THttpResposta resposta = client.Get(caso.Url);
        EXPECT_EQ(resposta.StatusCode, 200);

        const auto naApi = Servico.Pedidos();
        std::vector<std::optional<std::string>> vistos;
        for (std::size_t i = antesNaApi; i < naApi.size(); ++i) {
            vistos.push_back(naApi[i].Cabecalho("Authorization"));
        }
        EXPECT_EQ(vistos, caso.NaApi);
        const auto noArmazem = armazem.Pedidos();
        // Every request armazem saw in this case must match NoArmazem, which is nullopt in all
        // four cases.
        for (std::size_t i = antesNoArmazem; i < noArmazem.size(); ++i) {
            EXPECT_EQ(noArmazem[i].Cabecalho("Authorization"), caso.NoArmazem);
        }
    }
}

TEST_F(THttpClientTest, TokenNuncaApareceNoTextoDaFalha) {
    // A cut body guarantees a thrown error whose text can be searched for the token.
    Servico.PublicarArquivo("/lento", Bytes(64 * 1024), {.Falha = TFalha::CortarNoMeio});
    THttpClient client(THttpConfig{"Korvane-Teste", 5000ms, 5000ms, "segredo", Servico.BaseUrl()});
    std::ostringstream destino;
    const std::string erro = ErroDe([&] { client.GetParaArquivo(Servico.Url("/lento"), destino); });
    EXPECT_NE(erro, "");
    EXPECT_EQ(erro.find("segredo"), std::string::npos) << erro;
    // BaseUrl is this service, so the token really was sent, and its absence from the message is
    // meaningful.
    EXPECT_EQ(Servico.UltimoPedido().Cabecalho("Authorization"), "Bearer segredo");
}

TEST_F(THttpClientTest, RecusaOutrosProtocolosMesmoPorRedirecionamento) {
    const TPastaTemporaria pasta;
    const auto arquivo = pasta.Caminho() / "local.txt";
    std::ofstream(arquivo) << "local";
    const std::string urlDoArquivo = "file://" + arquivo.string();
    Servico.Redirecionar("/para-arquivo", urlDoArquivo);
    THttpClient client(kConfig);
    for (const std::string& url : {urlDoArquivo, Servico.Url("/para-arquivo")}) {
        EXPECT_NE(ErroDe([&] { client.Get(url); }), "") << url;
    }
}

TEST_F(THttpClientTest, PedidosDoMesmoClienteReusamAConexao) {
    Servico.PublicarArquivo("/a", "a");
    THttpClient client(kConfig);
    client.Get(Servico.Url("/a"));
    client.Get(Servico.Url("/a"));
    const auto pedidos = Servico.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    // The same client-side port on both requests means the second one reused the first one's TCP
    // connection.
    EXPECT_EQ(pedidos[0].PortaRemota, pedidos[1].PortaRemota);
}

TEST_F(THttpClientTest, ProgressoDaRespostaFinalDeSucesso) {
    const std::string bytes = Bytes(300 * 1024);
    for (const bool semContentLength : {false, true}) {
        SCOPED_TRACE(semContentLength);
        const std::string caminho = semContentLength ? "/chunked" : "/com-tamanho";
        // The second pass sends no Content-Length, and the total then reported is -1.
        Servico.PublicarArquivo(caminho, bytes, {.SemContentLength = semContentLength});
        // Through a redirect, whose own headers and body must raise nothing.
        Servico.Redirecionar(caminho + "/antigo", Servico.Url(caminho));

        THttpClient client(kConfig);
        std::vector<TEvento> eventos;
        std::ostringstream destino;
        const THttpResposta resposta =
            client.GetParaArquivo(Servico.Url(caminho + "/antigo"), destino,
                                  [&](std::int64_t tamanho, std::int64_t lidos) {
                                      eventos.emplace_back(tamanho, lidos);
                                  });

        EXPECT_EQ(resposta.StatusCode, 200);
        // With a destination stream the body goes only to destino, and resposta.Body stays empty.
        EXPECT_EQ(resposta.Body, "");
        EXPECT_EQ(destino.str(), bytes);
        // 300 KiB is 307200 bytes, and every event carries that total, or -1 without
        // Content-Length.
        const std::int64_t tamanho = semContentLength ? -1 : std::int64_t(bytes.size());
        // At least three events means the zero start, at least one step in between and the full
        // end.
        ASSERT_GE(eventos.size(), 3u);
        EXPECT_EQ(eventos.front(), TEvento(tamanho, 0));
        EXPECT_EQ(eventos.back(), TEvento(tamanho, std::int64_t(bytes.size())));
        for (std::size_t i = 1; i < eventos.size(); ++i) {
            EXPECT_EQ(eventos[i].first, tamanho);
            EXPECT_GT(eventos[i].second, eventos[i - 1].second);
        }
    }
}

TEST_F(THttpClientTest, ProgressoOuveSoOPedidoQueOTrouxe) {
    Servico.PublicarArquivo("/a", Bytes(40 * 1024));
    THttpClient client(kConfig);
    int eventos = 0;
    std::ostringstream destino;
    client.GetParaArquivo(Servico.Url("/a"), destino,
                          [&](std::int64_t, std::int64_t) { ++eventos; });
    // Counted after the first call, then compared after two more calls that pass no callback; the
    // count must not move.
    const int doPrimeiro = eventos;
    ASSERT_GT(doPrimeiro, 0);

    client.GetParaArquivo(Servico.Url("/a"), destino);
    client.Get(Servico.Url("/a"));
    EXPECT_EQ(eventos, doPrimeiro);
}

TEST_F(THttpClientTest, StatusDeErroNaoLancaNemInformaProgresso) {
    const struct {
        int Status;
        const char* Frase;
    } casos[] = {{403, "Forbidden"},
                 {404, "Not Found"},
                 {500, "Internal Server Error"},
                 {418, "I'm a teapot"}};  // unknown to FraseDoStatus: only the server has it
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Status);
        const std::string caminho = "/erro" + std::to_string(caso.Status);
        const std::string corpo = "{\"message\":\"" + std::string(caso.Frase) + "\"}";
        // Each error body is published with its status. Get returns the code, the server's reason
        // phrase and the body instead of throwing.
        Servico.PublicarArquivo(caminho, corpo, {.Status = caso.Status});
        THttpClient client(kConfig);
        int eventos = 0;

        const THttpResposta lida = client.Get(Servico.Url(caminho));
        EXPECT_EQ(lida.StatusCode, caso.Status);
        EXPECT_EQ(lida.StatusText, caso.Frase);
        EXPECT_EQ(lida.Body, corpo);

        std::ostringstream destino;
        const THttpResposta gravada = client.GetParaArquivo(
            Servico.Url(caminho), destino, [&](std::int64_t, std::int64_t) { ++eventos; });
        EXPECT_EQ(gravada.StatusCode, caso.Status);
        EXPECT_EQ(destino.str(), corpo);
        // GetParaArquivo still writes the error body to destino but reports no progress for it.
        EXPECT_EQ(eventos, 0);
    }
}

TEST_F(THttpClientTest, GetEntregaOCorpoComoUtf8Valido) {
    Servico.PublicarArquivo("/texto", "vers\xC3\xA3o \xFF!");
    THttpClient client(kConfig);
    // 0xFF is not valid UTF-8 and becomes U+FFFD (EF BF BD), while the valid two-byte ã (C3 A3) is
    // kept.
    EXPECT_EQ(client.Get(Servico.Url("/texto")).Body, "vers\xC3\xA3o \xEF\xBF\xBD!");
}

TEST_F(THttpClientTest, ServidorCaladoEsgotaOTempoDeResposta) {
    for (const TFalha falha : {TFalha::TravarAntesDosCabecalhos, TFalha::TravarNoMeio}) {
        SCOPED_TRACE(static_cast<int>(falha));
        const std::string caminho = "/trava" + std::to_string(static_cast<int>(falha));
        Servico.PublicarArquivo(caminho, Bytes(64 * 1024), {.Falha = falha});
        // A 1000 ms response timeout, which the error message must quote.
        THttpClient client(THttpConfig{"Korvane-Teste/1.0", 5000ms, 1000ms});
        std::ostringstream destino;

        const auto inicio = std::chrono::steady_clock::now();
        const std::string erro =
            ErroDe([&] { client.GetParaArquivo(Servico.Url(caminho), destino); });
        // Loose: only rules out waiting for the service to give up, 20 s later.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, 10s);
        EXPECT_NE(erro.find("1000 ms"), std::string::npos) << erro;
        // TravarNoMeio stalls after part of the body, which must already be in destino;
        // TravarAntesDosCabecalhos stalls before any body.
        EXPECT_EQ(destino.str().empty(), falha == TFalha::TravarAntesDosCabecalhos);
    }
}

TEST_F(THttpClientTest, ConexaoCortadaNoMeioLanca) {
    for (const bool semContentLength : {false, true}) {
        SCOPED_TRACE(semContentLength);
        const std::string caminho = semContentLength ? "/corte-chunked" : "/corte";
        Servico.PublicarArquivo(
            caminho, Bytes(64 * 1024),
            {.SemContentLength = semContentLength, .Falha = TFalha::CortarNoMeio});
        THttpClient client(kConfig);
        std::ostringstream destino;
        EXPECT_NE(ErroDe([&] { client.GetParaArquivo(Servico.Url(caminho), destino); }), "");
        // Bytes received before the cut are already in destino when the error is thrown.
        EXPECT_FALSE(destino.str().empty());
    }
}

TEST(THttpClientHttpsTest, CertificadoNaoConfiavelLanca) {
    TServicoReleases servico(TServicoReleases::TProtocolo::Https);
    servico.PublicarArquivo("/a", "segredo");
    THttpClient client(kConfig);
    const std::string erro = ErroDe([&] { client.Get(servico.Url("/a")); });
    // No trusted certificates are configured, so the handshake fails and the service never sees
    // the request.
    EXPECT_NE(erro.find("certificate"), std::string::npos) << erro;
    EXPECT_EQ(servico.ContarPedidos("/a"), 0);
}

TEST_F(THttpClientTest, CancelarInterrompeATransferenciaEAsSeguintes) {
    Servico.PublicarArquivo("/lento", Bytes(64 * 1024),
                            {.TamanhoDoBloco = 1024, .AtrasoEntreBlocos = 20ms});
    Servico.PublicarArquivo("/depois", "nunca pedido");
    THttpClient client(kConfig);
    // The latch releases the canceller once. exchange makes avisar count down at most once,
    // however often it is called.
    std::latch chegouAlgo(1);
    std::atomic<bool> avisado{false};
    const auto avisar = [&] {
        if (!avisado.exchange(true)) {
            chegouAlgo.count_down();
        }
    };
    std::thread cancelador([&] {
        // Waits for the first body bytes, so the cancel lands mid-transfer.
        chegouAlgo.wait();
        client.Cancelar();
    });

    std::ostringstream destino;
    const std::string erro = ErroDe([&] {
        client.GetParaArquivo(Servico.Url("/lento"), destino,
                              [&](std::int64_t, std::int64_t lidos) {
                                  if (lidos > 0) {
                                      avisar();
                                  }
                              });
    });
    avisar();  // frees the thread even if the transfer failed early
    cancelador.join();

    EXPECT_EQ(erro, "Transferência cancelada.");
    // The cancel sticks to the client: the next Get fails at once and /depois is never requested.
    EXPECT_EQ(ErroDe([&] { client.Get(Servico.Url("/depois")); }), "Transferência cancelada.");
    EXPECT_EQ(Servico.ContarPedidos("/depois"), 0);
}

TEST_F(THttpClientTest, DestinoQueFalhaAbortaATransferencia) {
    Servico.PublicarArquivo("/grande", Bytes(300 * 1024));
    THttpClient client(kConfig);
    // Leaves room for 1000 of the 307200 bytes; the failing stream must stop the transfer with an
    // error.
    TBufferQueEnche buffer(1000);
    std::ostream destino(&buffer);
    EXPECT_NE(ErroDe([&] { client.GetParaArquivo(Servico.Url("/grande"), destino); }), "");
}

}  // namespace

namespace {

struct TCasoDeRedirecionamento {
    std::string Nome;
    bool ParaHttp;
    bool Aceito;
};

TEST(THttpClientHttpsTest, HttpsNuncaSegueParaHttp) {
    TServicoReleases seguro(TServicoReleases::TProtocolo::Https);
    TServicoReleases aberto;
    seguro.PublicarArquivo("/destino", "seguro");
    aberto.PublicarArquivo("/destino", "trocado");
    seguro.Redirecionar("/para-http", aberto.Url("/destino"));
    seguro.Redirecionar("/para-https", seguro.Url("/destino"));
    aberto.Redirecionar("/para-https", seguro.Url("/destino"));
    THttpConfig config = kConfig;
    // Trusting the https service's own certificate leaves the redirect rule as the only reason for
    // a failure.
    config.CertificadosConfiaveis = seguro.Certificado();
    THttpClient client(config);
    const std::string recusado =
        "Redirecionamento recusado: um endereço https levou a um endereço que não é https.";

    EXPECT_EQ(ErroDe([&] { client.Get(seguro.Url("/para-http")); }), recusado);
    std::ostringstream arquivo;
    EXPECT_EQ(ErroDe([&] { client.GetParaArquivo(seguro.Url("/para-http"), arquivo); }), recusado);
    EXPECT_EQ(arquivo.str(), "");
    // The refusal comes before the http target is asked for anything.
    EXPECT_EQ(aberto.ContarPedidos("/destino"), 0);

    EXPECT_EQ(client.Get(seguro.Url("/para-https")).Body, "seguro");
    // http to https is allowed, both within the https service and from the plain one.
    EXPECT_EQ(client.Get(aberto.Url("/para-https")).Body, "seguro");
}

TEST_F(THttpClientTest, TextoAlemDoLimiteERecusado) {
    for (const bool semContentLength : {false, true}) {
        SCOPED_TRACE(semContentLength);
        const std::string caminho = semContentLength ? "/grande-chunked" : "/grande";
        Servico.PublicarArquivo(caminho, std::string(3 << 20, 'g'),
                                {.SemContentLength = semContentLength});
        THttpClient client(kConfig);
        // 3 << 20 is 3145728 bytes. A limit of 2 << 20 (2097152) throws TCorpoGrandeDemais, while
        // a limit equal to the body size returns the whole body, with or without Content-Length.
        EXPECT_THROW(client.Get(Servico.Url(caminho), 2 << 20), TCorpoGrandeDemais);
        EXPECT_EQ(client.Get(Servico.Url(caminho), 3 << 20).Body.size(), 3u << 20);
    }
}

TEST_F(THttpClientTest, TextoVemComprimidoEArquivoComoGuardado) {
    const std::string json = "[" + std::string(100000, ' ') + "\"ok\"]";
    Servico.PublicarArquivo("/pagina.json", json, {.ContentType = "application/json"});
    THttpClient client(kConfig);

    // Get advertises gzip in Accept-Encoding, and the body still arrives decoded, equal to json.
    EXPECT_EQ(client.Get(Servico.Url("/pagina.json")).Body, json);
    EXPECT_NE(Servico.UltimoPedido().Cabecalho("accept-encoding").value_or("").find("gzip"),
              std::string::npos);
    std::ostringstream arquivo;
    client.GetParaArquivo(Servico.Url("/pagina.json"), arquivo);
    // GetParaArquivo sends no Accept-Encoding, so the file holds the bytes as stored.
    EXPECT_FALSE(Servico.UltimoPedido().Cabecalho("accept-encoding"));
    EXPECT_EQ(arquivo.str(), json);

    // Kilobytes on the wire, 40 MB decoded: the limit is about what it decodes to.
    Servico.PublicarArquivo("/bomba.json", std::string(40 << 20, ' '),
                            {.ContentType = "application/json"});
    // The decoded body is 40 << 20 = 41943040 bytes, against a 32 << 20 = 33554432 limit.
    EXPECT_THROW(client.Get(Servico.Url("/bomba.json"), 32 << 20), TCorpoGrandeDemais);
}

TEST_F(THttpClientTest, GetJuntosEntregaCadaUmNaSuaOrdem) {
    for (int i = 0; i < 6; ++i) {
        Servico.PublicarArquivo("/p" + std::to_string(i), "pagina " + std::to_string(i),
                                {.AtrasoEntreBlocos = 50ms});
    }
    Servico.PublicarArquivo("/cortada", Bytes(64 * 1024),
                            {.TamanhoDoBloco = 1024, .Falha = TFalha::CortarNoMeio});
    THttpClient client(kConfig);
    // Eight URLs: a cut body at index 1, an unpublished /nada at index 2, and delayed pages around
    // them. The results must still come back in this order.
    const std::vector<std::string> urls{
        Servico.Url("/p0"), Servico.Url("/cortada"), Servico.Url("/nada"), Servico.Url("/p1"),
        Servico.Url("/p2"), Servico.Url("/p3"),      Servico.Url("/p4"),   Servico.Url("/p5")};
    std::vector<THttpClient::TResultado> resultados;
    const auto guardar = [&](THttpClient::TResultado resultado) {
        resultados.push_back(std::move(resultado));
        return true;
    };
    // Eight at once: whatever order the transfers finish in, the callback receives them in list
    // order.
    client.GetJuntos(urls, 8, guardar, 1 << 20);
    ASSERT_EQ(resultados.size(), 8u);
    EXPECT_EQ(resultados[0].Resposta.Body, "pagina 0");
    EXPECT_TRUE(resultados[1].Erro);
    // A missing page yields a 404 response, not an error.
    EXPECT_EQ(resultados[2].Resposta.StatusCode, 404);
    for (int i = 1; i < 6; ++i) {
        EXPECT_FALSE(resultados[static_cast<std::size_t>(i) + 2].Erro);
        EXPECT_EQ(resultados[static_cast<std::size_t>(i) + 2].Resposta.Body,
                  "pagina " + std::to_string(i));
    }
    // A false answer stops the set: nothing after it is asked for or handed over.
    const int antes = Servico.ContarPedidos("/nada");
    resultados.clear();
    client.GetJuntos(urls, 1, [&](THttpClient::TResultado resultado) {
        resultados.push_back(std::move(resultado));
        // Returns false on the second result, so the third URL, /nada, is never requested.
        return resultados.size() < 2;
    });
    EXPECT_EQ(resultados.size(), 2u);
    EXPECT_EQ(Servico.ContarPedidos("/nada"), antes);
    // The connection the client had stays in use for the set.
    client.Get(Servico.Url("/p0"));
    const auto porta = Servico.UltimoPedido().PortaRemota;
    client.GetJuntos({Servico.Url("/p1")}, 1, guardar);
    // The same remote port shows that GetJuntos used the connection left open by the earlier Get.
    EXPECT_EQ(Servico.UltimoPedido().PortaRemota, porta);

    // After Cancelar, GetJuntos also throws the cancelled sentence.
    client.Cancelar();
    EXPECT_EQ(ErroDe([&] { client.GetJuntos({Servico.Url("/p1")}, 1, guardar); }),
              "Transferência cancelada.");
}

// A small first page and big later ones: those behind the slow first wait paused once they
// would hold more than the limit together, and come whole afterwards, compressed ones too.
TEST_F(THttpClientTest, GetJuntosPausaOQueEsperaAlemDoLimite) {
    // The seven big bodies total 7 × about 300 KiB, just over 2 MiB, twice the 1 MiB limit.
    // Meanwhile /p0 takes about 1.9 s: 19 bytes, one every 100 ms.
    constexpr std::size_t kLimite = 1 << 20;
    constexpr std::size_t kGrande = 300 * 1024;
    const std::string primeira = "a primeira, devagar";
    Servico.PublicarArquivo("/p0", primeira, {.TamanhoDoBloco = 1, .AtrasoEntreBlocos = 100ms});
    std::vector<std::string> urls{Servico.Url("/p0")};
    std::vector<std::string> corpos{primeira};
    for (int i = 1; i < 8; ++i) {
        const std::string caminho = "/p" + std::to_string(i);
        corpos.push_back(
            std::string(kGrande + static_cast<std::size_t>(i), static_cast<char>('a' + i)));
        Servico.PublicarArquivo(
            caminho, corpos.back(),
            {.ContentType = i % 2 == 0 ? "application/json" : "application/octet-stream"});
        urls.push_back(Servico.Url(caminho));
    }
    // Waiting paused is not the silence of a stalled server.
    THttpConfig config = kConfig;
    // 300 ms is far shorter than /p0's whole delivery, so a paused transfer taken for silence
    // would fail. /p0 itself sends a byte every 100 ms.
    config.ResponseTimeout = 300ms;
    THttpClient client(config);
    std::vector<THttpClient::TResultado> resultados;
    client.GetJuntos(
        urls, 8,
        [&](THttpClient::TResultado resultado) {
            resultados.push_back(std::move(resultado));
            return true;
        },
        kLimite);

    ASSERT_EQ(resultados.size(), corpos.size());
    std::size_t maisRetido = 0;
    for (std::size_t i = 0; i < corpos.size(); ++i) {
        ASSERT_FALSE(resultados[i].Erro) << i;
        EXPECT_TRUE(resultados[i].Resposta.Body == corpos[i]) << i;
        // The largest BytesRetidos over all results is checked against both bounds below.
        maisRetido = std::max(maisRetido, resultados[i].BytesRetidos);
    }
    // Those behind still came meanwhile, as far as the limit lets them.
    EXPECT_GT(maisRetido, kLimite);
    // The bound allows at most one big body past the limit: kGrande + 8 covers the largest, which
    // is kGrande + 7 bytes.
    EXPECT_LE(maisRetido, kLimite + kGrande + 8);
}

TEST_F(THttpClientTest, TextoQuePingaEsgotaOPrazo) {
    // A byte every 100 ms keeps the connection from ever going silent.
    Servico.PublicarArquivo("/pinga", std::string(200, 'p'),
                            {.TamanhoDoBloco = 1, .AtrasoEntreBlocos = 100ms});
    THttpConfig config = kConfig;
    // 200 bytes at one per 100 ms would take 20 s, so the 1000 ms deadline cuts the response, and
    // the message states it as 1 s.
    config.PrazoDoTexto = 1000ms;
    THttpClient client(config);

    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(ErroDe([&] { client.Get(Servico.Url("/pinga")); }),
              "O servidor não entregou a resposta em 1 s.");
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 10s);
}

TEST_F(THttpClientTest, DownloadAbaixoDaVelocidadeMinimaEInterrompido) {
    // /pinga delivers 10 bytes/s, far under the 1024 bytes/s floor the message quotes.
    Servico.PublicarArquivo("/pinga", std::string(200, 'p'),
                            {.TamanhoDoBloco = 1, .AtrasoEntreBlocos = 100ms});
    // About 20 KB/s for 3 s: slow, yet above the minimum.
    const std::string lento = Bytes(60 * 1024);
    Servico.PublicarArquivo("/lento", lento, {.TamanhoDoBloco = 2048, .AtrasoEntreBlocos = 100ms});
    THttpClient client(THttpConfig{"Korvane-Teste/1.0", 5000ms, 1000ms});

    std::ostringstream pingado;
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(ErroDe([&] { client.GetParaArquivo(Servico.Url("/pinga"), pingado); }),
              "O download ficou abaixo de 1024 bytes/s por 1 s e foi interrompido.");
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 10s);

    std::ostringstream devagar;
    // A slow but fast-enough download must finish whole.
    EXPECT_EQ(client.GetParaArquivo(Servico.Url("/lento"), devagar).StatusCode, 200);
    EXPECT_EQ(devagar.str(), lento);
}

TEST_F(THttpClientTest, TemposEnormesNaoTransbordam) {
    Servico.PublicarArquivo("/a", "conteúdo");
    // Passing milliseconds::max() for every time limit must neither overflow nor keep the requests
    // from succeeding.
    const std::chrono::milliseconds enorme = std::chrono::milliseconds::max();
    THttpClient client(THttpConfig{.UserAgent = "Korvane-Teste/1.0",
                                   .ConnectTimeout = enorme,
                                   .ResponseTimeout = enorme,
                                   .PrazoDoTexto = enorme});
    EXPECT_EQ(client.Get(Servico.Url("/a")).Body, "conteúdo");
    std::ostringstream arquivo;
    EXPECT_EQ(client.GetParaArquivo(Servico.Url("/a"), arquivo).StatusCode, 200);
}

}  // namespace
