/*
 * Small parsers for HTTP response header lines: trimming, the status line, a name-value field and
 * a size value. Each returns an empty or sentinel result on a malformed line rather than failing.
 */
#include "net/LinhasDoCabecalho.h"

#include "net/TextoAscii.h"

#include <charconv>

std::string_view Aparar(std::string_view texto) {
    constexpr std::string_view kBrancos = " \t\r\n";
    const auto inicio = texto.find_first_not_of(kBrancos);
    if (inicio == std::string_view::npos) {
        return {};
    }
    // inicio was found, so find_last_not_of also finds a character: "  a b \r\n" gives "a b".
    return texto.substr(inicio, texto.find_last_not_of(kBrancos) - inicio + 1);
}

TLinhaDeStatus LerLinhaDeStatus(std::string_view linha) {
    TLinhaDeStatus status;
    const auto espaco = linha.find(' ');
    if (espaco == std::string_view::npos) {
        return status;
    }
    const std::string_view resto = linha.substr(espaco + 1);
    // "HTTP/1.1 404 Not Found" gives 404 and "Not Found", while "HTTP/2 200" leaves a rest of
    // length 3, so Frase stays empty. If those three characters do not start with digits, Codigo
    // stays 0.
    const std::string_view codigo = resto.substr(0, 3);
    std::from_chars(codigo.data(), codigo.data() + codigo.size(), status.Codigo);
    if (resto.size() > 3) {
        status.Frase = Aparar(resto.substr(3));
    }
    return status;
}

std::optional<std::pair<std::string, std::string>> LerCampo(std::string_view linha) {
    const std::string_view conteudo = Aparar(linha);
    // The split is at the first colon, so a value that holds colons, such as a time, keeps them.
    const auto doisPontos = conteudo.find(':');
    if (doisPontos == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{MinusculasAscii(Aparar(conteudo.substr(0, doisPontos))),
                     std::string(Aparar(conteudo.substr(doisPontos + 1)))};
}

std::int64_t LerTamanho(std::string_view valor) {
    const auto tamanho = LerInteiro<std::int64_t>(valor);
    // Zero, negative and unreadable values all give -1: "0" and "abc" alike.
    return tamanho && *tamanho > 0 ? *tamanho : -1;
}
