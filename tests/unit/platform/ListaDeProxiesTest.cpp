/*
 * Table-drives EscolherProxyDaLista, which picks a proxy for a URL from a proxy list and a bypass
 * list written as Windows stores them. The cases cover per-scheme entries split by ';' or a space,
 * scheme keys in any case, a schemeless entry as fallback when the URL's scheme has none, an empty
 * choice when nothing matches, and bypass rules: <local> for dotless hosts, wildcards matched
 * without regard to case, host:port, and user info ignored.
 */
#include "platform/ListaDeProxies.h"

#include <gtest/gtest.h>

namespace {

TEST(ListaDeProxies, EscolheComoOWindowsLeAsConfiguracoes) {
    const struct {
        const char* Url;
        const char* Proxies;
        const char* Excecoes;
        const char* Escolha;
    } casos[] = {
        {"https://api.github.com/repos", "proxy.empresa:3128", "", "proxy.empresa:3128"},
        {"https://api.github.com/repos", "http=p1:80;https=p2:8443", "", "p2:8443"},
        {"http://api.github.com/repos", "http=p1:80 https=p2:8443", "", "p1:80"},
        {"https://api.github.com/repos", "http=p1:80", "", ""},
        {"https://api.github.com/repos", "HTTPS=p2:8443;geral:3128", "", "p2:8443"},
        {"https://api.github.com/repos", "http=p1:80;geral:3128", "", "geral:3128"},
        {"http://servidor/x", "p:3128", "<local>", ""},
        {"http://servidor.empresa/x", "p:3128", "<local>", "p:3128"},
        {"https://Arquivos.Interno.local/x", "p:3128", "*.interno.local;10.*", ""},
        {"http://10.0.0.7:8080/x", "p:3128", "*.interno.local; 10.*", ""},
        {"http://10.0.0.7:8080/x", "p:3128", "10.0.0.7:8080", ""},
        {"https://objects.githubusercontent.com/a", "p:3128", "*.github.com", "p:3128"},
        {"https://usuario@host.exemplo/a", "p:3128", "host.exemplo", ""},
        {"https://api.github.com/", "", "", ""},
    };
    for (const auto& caso : casos) {
        // The trace names the three inputs, so a failing row can be found in the table.
        SCOPED_TRACE(std::string(caso.Url) + " | " + caso.Proxies + " | " + caso.Excecoes);
        EXPECT_EQ(EscolherProxyDaLista(caso.Url, caso.Proxies, caso.Excecoes), caso.Escolha);
    }
}

}  // namespace
