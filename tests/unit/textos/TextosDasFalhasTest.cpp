/*
 * Checks the Portuguese texts the front end builds from core failures. Each TFalha, with its
 * detail values and the failure it wraps, goes through TextoDaFalha and must match a fixed
 * sentence. FalhaDe first turns any exception into a TFalha. Wrapped failures follow the outer
 * sentence after ": ", ". " or a space, depending on that sentence, and a system error's text and
 * code go in parentheses.
 */
#include "net/TErroDoNucleo.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using enum TCodigoDaFalha;

// What a failure reads as once the front end words it: wrapped failures joined as each
// sentence joins them, numbers written out, texts of libraries passed through.
TEST(TextosDasFalhas, CadaFalhaComSeusDetalhesEOQueEmbrulha) {
    // Each case pairs a failure with its exact text. For example, PastaNaoCriada wraps a
    // DiscoCheio cause, which wraps ErroDoSistema, so it reads as the folder sentence, then the
    // cause's advice, then "No space" and code 28 in parentheses.
    const struct {
        TFalha falha;
        std::string texto;
    } casos[] = {
        {Falha(Detalhe, {std::string("Couldn't resolve host name")}), "Couldn't resolve host name"},
        {Falha(ArquivoNaoLido, {std::string("C:\\Tervalo\\a.exe")}),
         "Não foi possível ler o arquivo: C:\\Tervalo\\a.exe"},
        {Falha(PastaNaoCriada, {std::string("/p")},
               FalhaDaCausa(TCausaDaFalha::DiscoCheio,
                            Falha(ErroDoSistema, {std::string("No space"), std::int64_t{28}}))),
         "Não foi possível criar a pasta: /p. Não há espaço livre no disco. Libere espaço ou "
         "escolha outra pasta e tente novamente. (No space, código 28)"},
        {Falha(Extracao, {std::string("a/b.dll")}, Falha(ZipInvalido)),
         "Falha ao extrair a/b.dll: Arquivo ZIP inválido."},
        {Falha(AssinaturaRecusadaPor, {}, Falha(MotivoChave)),
         "Assinatura recusada: chave desconhecida."},
        {Falha(EspacoInsuficiente, {std::int64_t{120}, std::int64_t{3}}),
         "Espaço insuficiente em disco: o pacote precisa de 120 MB e há 3 MB livres."},
        {Falha(LimiteDaApi, {std::int64_t{0}}),
         "O limite de consultas por hora do GitHub foi atingido; tente novamente mais tarde."},
        {Falha(HttpStatus, {std::int64_t{404}}), "HTTP 404"},
        {Falha(PaginaQueNaoVeio, {std::int64_t{3}}, Falha(HttpStatus, {std::int64_t{502}})),
         "A página 3 da lista de versões não pôde ser obtida; a lista mostra as páginas "
         "anteriores. HTTP 502"},
    };
    // EXPECT rather than ASSERT, so every mismatching case is reported in the same run.
    for (const auto& caso : casos) {
        EXPECT_EQ(TextoDaFalha(caso.falha), caso.texto);
    }
}

// The front end words what any exception carries: the core's own failure, or a library's text.
TEST(TextosDasFalhas, FalhaDeQualquerExcecao) {
    // A TErroDoNucleo keeps its code and details, so it is worded like a TFalha built directly
    // with the same code.
    EXPECT_EQ(TextoDaFalha(FalhaDe(TErroDoNucleo(CopiaJaExistente, {std::string("a.exe")}))),
              "A cópia de segurança a.exe já existe (duas instalações no mesmo segundo); tente de "
              "novo.");
    // An exception that is not the core's passes its what() text through unchanged.
    EXPECT_EQ(TextoDaFalha(FalhaDe(std::runtime_error("Truncated input"))), "Truncated input");
    // An exception of any other type, here a plain int, yields the fixed fallback text.
    EXPECT_EQ(TextoDaFalha(FalhaDe(std::make_exception_ptr(42))), "erro desconhecido");
}

}  // namespace
