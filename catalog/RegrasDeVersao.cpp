/*
 * Rules for release tags: which mode a tag belongs to, which tags are manager builds, what version
 * text a tag carries, and how two versions compare component by component. A version is split on
 * dots, and each piece is read leniently as a 32-bit integer, decimal or hexadecimal, so text that
 * is no number still yields a value instead of an error. Prefixes are matched on the ASCII lower
 * case of the tag, and the modes are visited in TabelaDeModos order.
 */
#include "catalog/RegrasDeVersao.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace {

// Manager builds never enter the catalogue, so their prefix is no mode's.
constexpr std::string_view kPrefixoDoGerenciador = "manager.";

// Only the first prefixo.size() characters of texto are lowered, so prefixo must already be lower
// case.
bool ComecaComIgnorandoCaixa(std::string_view texto, std::string_view prefixo) {
    return texto.size() >= prefixo.size() &&
           MinusculasAscii(texto.substr(0, prefixo.size())) == prefixo;
}

std::optional<int> ValorDoDigito(char c, int base) {
    int valor = -1;
    if (c >= '0' && c <= '9') {
        valor = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
        valor = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
        valor = c - 'A' + 10;
    }
    if (valor < 0) {
        return std::nullopt;
    }
    return valor;
}

bool EhX(char c) {
    return c == 'x' || c == 'X';
}

// Lenient reading: a piece that stops early counts the digits read so far, without sign.
std::int32_t LerPeca(std::string_view peca) {
    std::size_t i = 0;
    while (i < peca.size() && peca[i] == ' ') {
        ++i;
    }
    bool negativo = false;
    if (i < peca.size() && (peca[i] == '-' || peca[i] == '+')) {
        negativo = peca[i] == '-';
        ++i;
    }
    int base = 10;
    // A leading $ or x, or a leading 0x, selects hexadecimal: "$1F" and "0x1F" both read as 31.
    if (i < peca.size() && (peca[i] == '$' || EhX(peca[i]))) {
        base = 16;
        ++i;
    } else if (i + 1 < peca.size() && peca[i] == '0' && EhX(peca[i + 1])) {
        base = 16;
        i += 2;
    }

    std::uint32_t valor = 0;
    for (; i < peca.size(); ++i) {
        const auto digito = ValorDoDigito(peca[i], base);
        // Stops before the value would leave the 32-bit signed range.
        const bool transbordaria = base == 10
                                       ? valor > 214748364u || (valor == 214748364u && digito > 7)
                                       : valor > 0x07FFFFFFu;
        if (!digito || transbordaria) {
            // An early stop drops the sign: "-12a" reads as 12, not -12.
            return static_cast<std::int32_t>(valor);
        }
        valor = valor * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(*digito);
    }
    const auto lido = static_cast<std::int32_t>(valor);
    // Negation stays in range because valor never exceeds 2147483647 here.
    return negativo ? -lido : lido;
}

}  // namespace

// The modes' prefixes in table order decide; a tag that starts with none is a system release.
TAppMode ModoDaTag(std::string_view tag) {
    // A tag matching prefixes of several modes takes the first mode in table order. Sistema has no
    // prefixes, so it is chosen only as the fallback.
    const std::string minuscula = MinusculasAscii(tag);
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        for (const std::string_view prefixo : modo.Prefixos) {
            if (minuscula.starts_with(prefixo)) {
                return modo.Modo;
            }
        }
    }
    return TAppMode::amSistema;
}

bool EhBuildDoGerenciador(std::string_view tag) {
    return MinusculasAscii(tag).starts_with(kPrefixoDoGerenciador);
}

// A mode's prefix goes with its dot, once, and nothing else: drivers.v1.2 yields v1.2.
std::string ExtrairVersaoDaTag(std::string_view tag) {
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        for (const std::string_view prefixo : modo.Prefixos) {
            // The dot must come right after the prefix, so "driversx.1" keeps all its text and
            // passes on to the later checks.
            if (ComecaComIgnorandoCaixa(tag, prefixo) && tag.size() > prefixo.size() &&
                tag[prefixo.size()] == '.') {
                return std::string(tag.substr(prefixo.size() + 1));
            }
        }
    }
    if (ComecaComIgnorandoCaixa(tag, kPrefixoDoGerenciador)) {
        // The manager prefix already ends in its dot: "manager.1.4" yields "1.4".
        return std::string(tag.substr(kPrefixoDoGerenciador.size()));
    }
    if (!tag.empty() && (tag.front() == 'v' || tag.front() == 'V')) {
        // Only one leading v is dropped: "vv2" yields "v2".
        return std::string(tag.substr(1));
    }
    return std::string(tag);
}

std::vector<std::int32_t> ValoresDaVersao(std::string_view versao) {
    std::vector<std::int32_t> valores;
    // There is one component per dot plus the last one, so "1..2" gives 1, 0, 2, and an empty text
    // gives a single 0.
    valores.reserve(static_cast<std::size_t>(std::count(versao.begin(), versao.end(), '.')) + 1);
    while (true) {
        const auto ponto = versao.find('.');
        valores.push_back(LerPeca(versao.substr(0, ponto)));
        if (ponto == std::string_view::npos) {
            return valores;
        }
        versao.remove_prefix(ponto + 1);
    }
}

std::int64_t CompararValores(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t valorA = i < a.size() ? a[i] : 0;
        const std::int64_t valorB = i < b.size() ? b[i] : 0;
        if (valorA != valorB) {
            return valorA - valorB;
        }
    }
    return 0;
}

std::int64_t CompararVersoes(std::string_view a, std::string_view b) {
    return CompararValores(ValoresDaVersao(a), ValoresDaVersao(b));
}

std::optional<std::int64_t> CompararComAInstalada(std::string_view tag,
                                                  const std::optional<std::string>& instalada) {
    const std::string versao = ExtrairVersaoDaTag(tag);
    const auto comDigito = [](std::string_view texto) {
        return !texto.empty() && texto.front() >= '0' && texto.front() <= '9';
    };
    if (!instalada || !comDigito(*instalada) || CompararVersoes(*instalada, "0") == 0 ||
        !comDigito(versao)) {
        return std::nullopt;
    }
    return CompararVersoes(versao, *instalada);
}
