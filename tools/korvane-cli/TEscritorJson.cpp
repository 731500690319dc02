/*
 * Builds JSON text into FBloco and writes it to the stream in blocks of at least kBloco bytes.
 * FAbertos, a stack of the open objects and lists, decides both the commas and the closers. Keyed
 * values go through Chave and keyless ones through Separar, so every separator comes from one
 * place. Each AbrirObjeto or AbrirLista needs one Fechar, and Terminar comes last.
 */
#include "tools/korvane-cli/TEscritorJson.h"

#include "catalog/TextoJson.h"

TEscritorJson& TEscritorJson::AbrirObjeto() {
    Separar();
    return Abrir('{', '}');
}

TEscritorJson& TEscritorJson::AbrirObjeto(std::string_view chave) {
    Chave(chave);
    return Abrir('{', '}');
}

TEscritorJson& TEscritorJson::AbrirLista(std::string_view chave) {
    Chave(chave);
    return Abrir('[', ']');
}

// Closes the innermost open container, so one must be open. There is no Separar here, because a
// closing bracket never takes a comma.
TEscritorJson& TEscritorJson::Fechar() {
    Acrescentar(std::string_view(&FAbertos.back().Fecho, 1));
    FAbertos.pop_back();
    return *this;
}

TEscritorJson& TEscritorJson::Texto(std::string_view valor) {
    Separar();
    Literal(valor);
    return *this;
}

TEscritorJson& TEscritorJson::Texto(std::string_view chave, std::string_view valor) {
    Chave(chave);
    Literal(valor);
    return *this;
}

TEscritorJson& TEscritorJson::TextoOuNulo(std::string_view chave,
                                          const std::optional<std::string>& valor) {
    return valor ? Texto(chave, *valor) : Nulo(chave);
}

TEscritorJson& TEscritorJson::Logico(std::string_view chave, bool valor) {
    return Valor(chave, valor ? "true" : "false");
}

TEscritorJson& TEscritorJson::LogicoOuNulo(std::string_view chave, std::optional<bool> valor) {
    return valor ? Logico(chave, *valor) : Nulo(chave);
}

TEscritorJson& TEscritorJson::Nulo(std::string_view chave) {
    return Valor(chave, "null");
}

void TEscritorJson::Terminar() {
    Acrescentar("\n");
    Esvaziar();
}

TEscritorJson& TEscritorJson::Valor(std::string_view chave, std::string_view literal) {
    Chave(chave);
    Acrescentar(literal);
    return *this;
}

// The closer is kept on the stack, so Fechar needs no argument. A new entry starts with ComItens
// false, so the container's first item gets no comma.
TEscritorJson& TEscritorJson::Abrir(char abertura, char fecho) {
    Acrescentar(std::string_view(&abertura, 1));
    FAbertos.push_back({fecho});
    return *this;
}

// For {"a":1,"b":2}, "a" finds ComItens false and writes no comma, then sets it, so "b" gets ','.
// With nothing open, the outer object takes no separator.
void TEscritorJson::Separar() {
    if (FAbertos.empty()) {
        return;
    }
    if (FAbertos.back().ComItens) {
        Acrescentar(",");
    }
    FAbertos.back().ComItens = true;
}

void TEscritorJson::Chave(std::string_view chave) {
    Separar();
    AcrescentarJson(FBloco, chave);
    Acrescentar(":");
}

void TEscritorJson::Literal(std::string_view texto) {
    if (texto.size() > kBloco) {
        Esvaziar();
        FSaida << TLiteralJson{texto};
        return;
    }
    AcrescentarJson(FBloco, texto);
    // The empty append only runs the size check, since AcrescentarJson writes into FBloco
    // directly.
    Acrescentar({});
}

void TEscritorJson::Acrescentar(std::string_view pedaco) {
    FBloco.append(pedaco);
    if (FBloco.size() >= kBloco) {
        Esvaziar();
    }
}

void TEscritorJson::Esvaziar() {
    FSaida.write(FBloco.data(), static_cast<std::streamsize>(FBloco.size()));
    FBloco.clear();
}
