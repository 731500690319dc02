/*
 * Checks how THttpClient chooses a proxy. TAmbienteDeProxy sets the proxy environment variables
 * for one case and restores them when destroyed. TProxyDeTeste records the request line of each
 * request it handles. The first test runs plain, no_proxy and https-tunnel cases in turn and
 * compares only the request lines added since the previous case. The second shows that the
 * config's EscolherProxy callback decides per URL ahead of the variables.
 */
#include "net/THttpClient.h"
#include "tests/support/TProxyDeTeste.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Sets the proxy variables libcurl reads for one case and puts the old ones back.
class TAmbienteDeProxy {
public:
    explicit TAmbienteDeProxy(const std::map<std::string, std::string>& valores) {
        for (const char* nome : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                 "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
            // Each listed name is saved and then unset, so a proxy set in the shell running the
            // tests cannot steer a case; only the names passed in are set afterwards.
            const char* antes = std::getenv(nome);
            // nullopt records a variable that was unset, as distinct from one set to an empty
            // string, so the destructor can return each one to its prior state.
            FAntes.emplace(nome, antes ? std::optional<std::string>(antes) : std::nullopt);
            unsetenv(nome);
        }
        for (const auto& [nome, valor] : valores) {
            setenv(nome.c_str(), valor.c_str(), 1);
        }
    }
    ~TAmbienteDeProxy() {
        for (const auto& [nome, valor] : FAntes) {
            valor ? setenv(nome.c_str(), valor->c_str(), 1) : unsetenv(nome.c_str());
        }
    }
    TAmbienteDeProxy(const TAmbienteDeProxy&) = delete;
    TAmbienteDeProxy& operator=(const TAmbienteDeProxy&) = delete;

private:
    std::map<std::string, std::optional<std::string>> FAntes;
};

TEST(Proxy, VariaveisDoLibcurlLevamAoProxy) {
    TServicoReleases servico;
    TServicoReleases seguro(TServicoReleases::TProtocolo::Https);
    servico.PublicarArquivo("/a", "pelo proxy");
    seguro.PublicarArquivo("/a", "segredo");
    TProxyDeTeste proxy;
    const std::string porta = std::to_string(servico.Porta());

    const struct {
        const char* Nome;
        std::map<std::string, std::string> Ambiente;
        std::string Url;
        std::vector<std::string> NoProxy;  // request lines the proxy saw
        std::string Corpo;                 // empty: the request fails
    } casos[] = {
        {"http pelo proxy",
         {{"http_proxy", proxy.Url()}},
         servico.Url("/a"),
         {"GET http://127.0.0.1:" + porta + "/a HTTP/1.1"},
         "pelo proxy"},
        {"no_proxy vai direto",
         {{"http_proxy", proxy.Url()}, {"no_proxy", "127.0.0.1"}},
         servico.Url("/a"),
         {},
         "pelo proxy"},
        // The tunnel carries TLS end to end: the proxy never vouches for the certificate.
        {"https por túnel",
         {{"https_proxy", proxy.Url()}},
         seguro.Url("/a"),
         {"CONNECT 127.0.0.1:" + std::to_string(seguro.Porta()) + " HTTP/1.1"},
         ""},
    };
    // proxy.Pedidos() accumulates across cases. vistos marks how many lines were already compared,
    // so each case checks only its own requests.
    std::size_t vistos = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Scoped to the iteration, so the variables are restored before the next case sets its
        // own.
        const TAmbienteDeProxy ambiente(caso.Ambiente);
        THttpClient client(THttpConfig{"Korvane-Teste", 5000ms, 5000ms});
        std::string corpo;
        std::string erro;
        try {
            corpo = client.Get(caso.Url).Body;
        } catch (const std::runtime_error& e) {
            // FalhaDe classifies the caught exception and TextoDaFalha renders it, so the check
            // below can match on the cause's sentence.
            erro = TextoDaFalha(FalhaDe(e));
        }
        EXPECT_EQ(corpo, caso.Corpo);
        // The tunnel case must fail on the test server's untrusted certificate, showing that a
        // proxied https request still verifies the server.
        if (caso.Corpo.empty()) {
            EXPECT_TRUE(erro.starts_with(TextoDaFalha(TCausaDaFalha::CertificadoNaoConfiavel, "")))
                << erro;
        }
        const auto pedidos = proxy.Pedidos();
        // For the no_proxy case vistos is 1 and no line is added, so the slice is empty, as that
        // case expects.
        EXPECT_EQ(std::vector<std::string>(pedidos.begin() + vistos, pedidos.end()), caso.NoProxy);
        vistos = pedidos.size();
    }
}

// What Windows' settings pick for each URL overrides libcurl's variables, "" meaning direct.
TEST(Proxy, EscolhaPorEnderecoPassaNaFrenteDasVariaveis) {
    TServicoReleases servico;
    servico.PublicarArquivo("/api", "a");
    servico.PublicarArquivo("/direto", "d");
    TProxyDeTeste proxy;
    TProxyDeTeste outro;
    // outro is offered only through http_proxy, to show the variable loses to the callback: it
    // must see no request.
    const TAmbienteDeProxy ambiente({{"http_proxy", outro.Url()}});
    std::vector<std::string> perguntas;
    THttpConfig config{"Korvane-Teste", 5000ms, 5000ms};
    config.EscolherProxy = [&](const std::string& url) -> std::optional<std::string> {
        perguntas.push_back(url);
        return url.ends_with("/api") ? proxy.Url().substr(7) : "";
    };
    THttpClient client(config);
    EXPECT_EQ(client.Get(servico.Url("/api")).Body, "a");
    EXPECT_EQ(client.Get(servico.Url("/direto")).Body, "d");
    // The callback is asked once per request, with the full URL, in call order.
    EXPECT_EQ(perguntas, (std::vector<std::string>{servico.Url("/api"), servico.Url("/direto")}));
    EXPECT_EQ(proxy.Pedidos(),
              std::vector<std::string>{"GET " + servico.Url("/api") + " HTTP/1.1"});
    EXPECT_TRUE(outro.Pedidos().empty());
    // /direto reached the service once, directly, with no line at either proxy.
    EXPECT_EQ(servico.ContarPedidos("/direto"), 1);
}

}  // namespace
