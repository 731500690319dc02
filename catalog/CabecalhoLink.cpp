/*
 * Reads an HTTP Link header for pagination: whether any link has rel "next", and the page number
 * in the "page=" query parameter of a link with rel "last". LerCabecalhoLink splits the header
 * into links by angle brackets. TemRel tests each link's parameters, and PaginaDoEndereco reads
 * the page from the address; when several links are "last", the later one wins.
 */
#include "catalog/CabecalhoLink.h"

#include "net/TextoAscii.h"

#include <string>

namespace {

// Trims only spaces and tabs, the blanks that surround Link parameters.
std::string_view Aparar(std::string_view texto) {
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t')) {
        texto.remove_prefix(1);
    }
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t')) {
        texto.remove_suffix(1);
    }
    return texto;
}

// Takes the first "page=" parameter of the query; an address with no '?', or no such parameter,
// gives nothing.
std::optional<int> PaginaDoEndereco(std::string_view endereco) {
    const auto interrogacao = endereco.find('?');
    if (interrogacao == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view consulta = endereco.substr(interrogacao + 1);
    while (!consulta.empty()) {
        const auto e = consulta.find('&');
        const std::string_view parametro = consulta.substr(0, e);
        if (parametro.starts_with("page=")) {
            return LerInteiro<int>(parametro.substr(5));
        }
        consulta = e == std::string_view::npos ? std::string_view() : consulta.substr(e + 1);
    }
    return std::nullopt;
}

// rel may hold several space-separated types, quoted or not.
bool TemRel(std::string_view parametros, std::string_view tipo) {
    while (!parametros.empty()) {
        const auto pontoEVirgula = parametros.find(';');
        std::string_view parametro = Aparar(parametros.substr(0, pontoEVirgula));
        parametros = pontoEVirgula == std::string_view::npos ? std::string_view()
                                                             : parametros.substr(pontoEVirgula + 1);
        // The parameter name is compared lowercased, so "REL=" matches too, but tipo must be
        // passed in lowercase since only the candidate is lowercased.
        if (MinusculasAscii(parametro.substr(0, 4)) != "rel=") {
            continue;
        }
        std::string_view tipos = parametro.substr(4);
        if (tipos.size() >= 2 && tipos.front() == '"' && tipos.back() == '"') {
            tipos = tipos.substr(1, tipos.size() - 2);
        }
        while (!tipos.empty()) {
            // Types are split on single spaces only.
            const auto espaco = tipos.find(' ');
            if (MinusculasAscii(tipos.substr(0, espaco)) == tipo) {
                return true;
            }
            tipos =
                espaco == std::string_view::npos ? std::string_view() : tipos.substr(espaco + 1);
        }
    }
    return false;
}

}  // namespace

std::optional<TPaginasSeguintes> LerCabecalhoLink(const std::optional<std::string>& valor) {
    // No header gives nothing; a header with no bracketed link gives a default TPaginasSeguintes.
    if (!valor) {
        return std::nullopt;
    }
    TPaginasSeguintes seguintes;
    std::string_view resto = *valor;
    // Each link is "<address>; params", separated by commas outside the angle brackets.
    while (true) {
        const auto abre = resto.find('<');
        // Searched from '<' onward, so a stray '>' before it is not taken; when '<' is missing,
        // abre is npos and so is fecha, ending the loop.
        const auto fecha = resto.find('>', abre);
        if (abre == std::string_view::npos || fecha == std::string_view::npos) {
            break;
        }
        const std::string_view endereco = resto.substr(abre + 1, fecha - abre - 1);
        resto = resto.substr(fecha + 1);
        // A link's parameters run up to the next '<', and the last comma, which separates links,
        // is cut off. For `<a?page=2>; rel="next", <a?page=5>; rel="last"` the first link gives `;
        // rel="next"` and sets HaProxima. The second has no comma, and sets UltimaPagina to 5.
        const std::string_view parametros = resto.substr(0, resto.find('<'));
        const std::string_view semVirgula = parametros.substr(0, parametros.rfind(','));
        if (TemRel(semVirgula, "next")) {
            seguintes.HaProxima = true;
        }
        if (TemRel(semVirgula, "last")) {
            seguintes.UltimaPagina = PaginaDoEndereco(endereco);
        }
    }
    return seguintes;
}
