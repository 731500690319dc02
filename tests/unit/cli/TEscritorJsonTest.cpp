/*
 * Checks the JSON writer's output byte for byte: commas only between siblings, empty lists and
 * objects, nulls from empty optionals, escaped text, and the newline that Terminar adds. The
 * second test checks that a text too long to gather in the writer's block still lands after what
 * came before it.
 */
#include "tools/korvane-cli/TEscritorJson.h"

#include "catalog/TextoJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

TEST(TEscritorJsonTest, VirgulasSoEntreItensDoMesmoNivel) {
    std::ostringstream saida;
    TEscritorJson json(saida);
    // Each call returns the writer, so calls chain. With no name, AbrirObjeto opens the root or a
    // list element; with a name, it opens a member.
    json.AbrirObjeto().AbrirLista("vazia").Fechar().AbrirObjeto("nada").Fechar();
    json.AbrirLista("itens");
    json.AbrirObjeto().Numero("n", 1).Nulo("x").Fechar();
    json.AbrirObjeto().LogicoOuNulo("b", std::nullopt).Fechar();
    // A nameless Texto adds a string item to the open list; Fechar then closes "itens".
    json.Texto("a\"b").Fechar();
    json.AbrirObjeto("sub").TextoOuNulo("t", std::string("\n")).Logico("ok", false).Fechar();
    json.Fechar().Terminar();
    EXPECT_EQ(saida.str(), R"({"vazia":[],"nada":{},"itens":[{"n":1,"x":null},{"b":null},"a\"b"],)"
                           R"("sub":{"t":"\n","ok":false}})"
                           "\n");
}

// A text longer than a block is written straight through, after what was gathered before it.
TEST(TEscritorJsonTest, TextoMaiorQueUmBlocoFicaEmOrdem) {
    // 200 KiB of 'a', with quotes at the end, so escaping must still happen on the long path.
    const std::string longo(200 * 1024, 'a');
    const std::string notas = longo + "\"fim\"";
    std::ostringstream saida;
    TEscritorJson json(saida);
    json.AbrirObjeto().Texto("antes", "x").Texto("body", notas).Numero("depois", 2).Fechar();
    json.Terminar();
    // The expected body is built with TextoJson, so both paths must escape alike.
    EXPECT_EQ(saida.str(), R"({"antes":"x","body":)" + TextoJson(notas) + R"(,"depois":2})" + "\n");
}

}  // namespace
