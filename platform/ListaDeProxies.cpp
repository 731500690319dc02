/*
 * Chooses a proxy from WinHTTP-style lists. Ler cuts a URL into scheme, host and host:port.
 * Excecao tests these against the bypass patterns using Casa's '*' matching. EscolherProxyDaLista
 * then takes the entry for the URL's scheme, or else the first plain entry. Comparisons are made
 * after ASCII lowercasing.
 */
#include "platform/ListaDeProxies.h"

#include <algorithm>
#include <vector>

namespace {

char Minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Minusculas(std::string_view texto) {
    std::string saida(texto);
    std::transform(saida.begin(), saida.end(), saida.begin(), Minuscula);
    return saida;
}

// Runs of ';' and blanks count as one separator, so empty entries never appear; for example, "a;
// ;b" gives a and b.
std::vector<std::string_view> Itens(std::string_view lista) {
    std::vector<std::string_view> itens;
    constexpr std::string_view kSeparadores = "; \t\r\n";
    for (std::size_t inicio = lista.find_first_not_of(kSeparadores);
         inicio != std::string_view::npos; inicio = lista.find_first_not_of(kSeparadores, inicio)) {
        // For the last item find_first_of gives npos, and min turns it into the end of the list.
        const std::size_t fim = std::min(lista.find_first_of(kSeparadores, inicio), lista.size());
        itens.push_back(lista.substr(inicio, fim - inicio));
        inicio = fim;
    }
    return itens;
}

// '*' stands for any run of characters, the way the bypass list uses it.
bool Casa(std::string_view padrao, std::string_view texto) {
    if (padrao.empty()) {
        return texto.empty();
    }
    if (padrao.front() == '*') {
        // i reaches texto.size() so '*' may also match nothing. For example, "*.corp" against
        // "x.corp" tries suffixes until ".corp" matches.
        for (std::size_t i = 0; i <= texto.size(); ++i) {
            if (Casa(padrao.substr(1), texto.substr(i))) {
                return true;
            }
        }
        return false;
    }
    return !texto.empty() && padrao.front() == texto.front() &&
           Casa(padrao.substr(1), texto.substr(1));
}

struct TEndereco {
    std::string Esquema;
    std::string Host;
    std::string HostEPorta;
};

TEndereco Ler(std::string_view url) {
    TEndereco endereco;
    const auto separador = url.find("://");
    if (separador == std::string_view::npos) {
        return endereco;
    }
    endereco.Esquema = Minusculas(url.substr(0, separador));
    std::string_view resto = url.substr(separador + 3);
    // Drops the path, query and fragment, then any user:password@ part, leaving host[:port].
    resto = resto.substr(0, resto.find_first_of("/?#"));
    resto = resto.substr(resto.find('@') == std::string_view::npos ? 0 : resto.find('@') + 1);
    endereco.HostEPorta = Minusculas(resto);
    // A bracketed IPv6 host keeps its brackets and ends at ']', because its colons are not a port
    // separator; for example, "[::1]:8080" gives host "[::1]".
    const bool ipv6 = resto.starts_with('[');
    endereco.Host =
        Minusculas(ipv6 ? resto.substr(0, resto.find(']') + 1) : resto.substr(0, resto.find(':')));
    return endereco;
}

bool Excecao(const TEndereco& endereco, std::string_view excecoes) {
    for (const std::string_view item : Itens(excecoes)) {
        const std::string padrao = Minusculas(item);
        if (padrao == "<local>") {
            // <local> matches only hosts with neither a dot nor a colon, so no dotted name or IPv6
            // address counts as local.
            if (endereco.Host.find('.') == std::string::npos &&
                endereco.Host.find(':') == std::string::npos) {
                return true;
            }
            continue;
        }
        // The pattern's scheme is dropped, and the rest is matched against host alone or
        // host:port; for example, "*.corp:8080" bypasses only that port.
        const std::string_view semEsquema =
            padrao.find("://") == std::string::npos
                ? std::string_view(padrao)
                : std::string_view(padrao).substr(padrao.find("://") + 3);
        if (Casa(semEsquema, endereco.Host) || Casa(semEsquema, endereco.HostEPorta)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string EscolherProxyDaLista(std::string_view url, std::string_view proxies,
                                 std::string_view excecoes) {
    const TEndereco endereco = Ler(url);
    // A URL without "://" has no host and goes direct, just like a bypassed one.
    if (endereco.Host.empty() || Excecao(endereco, excecoes)) {
        return {};
    }
    std::string_view geral;
    for (const std::string_view item : Itens(proxies)) {
        const auto igual = item.find('=');
        if (igual == std::string_view::npos) {
            // Only the first entry without '=' is kept, while an entry for the scheme wins
            // wherever it appears. For example, "a:80;https=b:8080" gives b:8080 for https and
            // a:80 for http.
            if (geral.empty()) {
                geral = item;
            }
        } else if (Minusculas(item.substr(0, igual)) == endereco.Esquema) {
            return std::string(item.substr(igual + 1));
        }
    }
    return std::string(geral);
}
