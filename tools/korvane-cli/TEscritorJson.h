#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes one JSON object as it is built: the commas, the quotes and the escaping in one place.
// The output is gathered into blocks, one write each; a text longer than a block goes straight
// through, since a whole copy of a large page would double the peak.
class TEscritorJson {
public:
    explicit TEscritorJson(std::ostream& saida) : FSaida(saida) { FBloco.reserve(2 * kBloco); }

    // Without a key: the outer object, or an item of a list.
    TEscritorJson& AbrirObjeto();
    TEscritorJson& AbrirObjeto(std::string_view chave);
    TEscritorJson& AbrirLista(std::string_view chave);
    TEscritorJson& Fechar();

    TEscritorJson& Texto(std::string_view valor);
    TEscritorJson& Texto(std::string_view chave, std::string_view valor);
    TEscritorJson& TextoOuNulo(std::string_view chave, const std::optional<std::string>& valor);
    TEscritorJson& Logico(std::string_view chave, bool valor);
    TEscritorJson& LogicoOuNulo(std::string_view chave, std::optional<bool> valor);
    TEscritorJson& Nulo(std::string_view chave);
    TEscritorJson& Numero(std::string_view chave, std::integral auto valor) {
        return Valor(chave, std::to_string(valor));
    }
    template <std::integral T>
    TEscritorJson& NumeroOuNulo(std::string_view chave, const std::optional<T>& valor) {
        return valor ? Numero(chave, *valor) : Nulo(chave);
    }

    // After the outer object is closed: the end of the line, and every block written.
    void Terminar();

private:
    static constexpr std::size_t kBloco = 64 * 1024;

    TEscritorJson& Valor(std::string_view chave, std::string_view literal);
    TEscritorJson& Abrir(char abertura, char fecho);
    void Separar();
    void Chave(std::string_view chave);
    void Literal(std::string_view texto);
    void Acrescentar(std::string_view pedaco);
    void Esvaziar();

    std::ostream& FSaida;
    std::string FBloco;
    struct TAberto {
        char Fecho;             // '}' or ']'
        bool ComItens = false;  // so the next item takes a comma
    };
    std::vector<TAberto> FAbertos;
};
