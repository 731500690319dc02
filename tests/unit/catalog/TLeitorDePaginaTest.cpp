/*
 * Feeds JSON pages straight to a TLeitorDePagina and checks what it adds to a TCatalogo and which
 * manager build it keeps as BuildNova. The tests pin how members are read as text or as a size,
 * which members are required and the messages their absence gives, and which pages end the list by
 * returning false. They also show that a page broken anywhere adds nothing, how signatures pair
 * with the files they sign, and that reading time grows linearly with the page. One reader can
 * read several pages in turn and keeps the newest manager build across them.
 */
#include "catalog/TLeitorDePagina.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <chrono>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool TerminaEmExe(std::string_view nome) {
    return nome.ends_with(".exe");
}

struct TLeitura {
    TCatalogo Catalogo;
    TLeitorDePagina Leitor{"1.0.6.1", TerminaEmExe};

    bool Ler(const std::string& pagina) { return Leitor.LerPagina(pagina, Catalogo); }
    const TReleaseInfo& Primeira() const { return **Catalogo.begin(); }
};

// The tag is inserted as raw JSON, so callers add the quotes themselves, or pass a number, null or
// true to test other kinds of value.
std::string Release(const std::string& tag, const std::string& resto = R"("assets":[])") {
    return R"({"tag_name":)" + tag + "," + resto + "}";
}

// Builds one asset; its name and size are raw JSON too, and its download URL is fixed.
std::string Asset(const std::string& nome, const std::string& tamanho = "10") {
    return R"({"name":)" + nome + R"(,"browser_download_url":"http://x/f","size":)" + tamanho + "}";
}

// Each JSON value serves as both tag and asset name: strings lose their quotes, numbers and
// booleans keep their written form without the trailing blank, and null becomes empty.
TEST(LeitorDePagina, LeMembrosComoTexto) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {R"("drivers.2.1")", "drivers.2.1"},
        {"null", ""},
        {"12", "12"},
        {"-3", "-3"},
        {"1.10", "1.10"},
        {"5e3", "5e3"},
        {"-0.0", "-0.0"},
        {"1E+2 ", "1E+2"},
        {"true", "true"},
        {"false", "false"},
        {R"("Ação ✓")", "Ação ✓"},
    };
    for (const auto& [json, texto] : casos) {
        SCOPED_TRACE(json);
        TLeitura leitura;
        EXPECT_TRUE(leitura.Ler("[" + Release(json, R"("assets":[)" + Asset(json) + "]") + "]"));
        EXPECT_EQ(leitura.Primeira().Tag, texto);
        EXPECT_EQ(leitura.Primeira().Assets.at(0)->Nome, texto);
    }
}

// Each number's text was once found by re-reading the page: 32 000 of them took 21 s. The time
// must grow with the page, not its square; a ratio holds on a loaded machine where a limit would
// not.
std::chrono::duration<double> TempoParaLerNumeros(int quantos) {
    std::string arquivos;
    for (int i = 0; i < quantos; ++i) {
        arquivos += (i ? "," : "") + Asset(std::to_string(i));
    }
    const std::string pagina = "[" + Release("7", R"("assets":[)" + arquivos + "]") + "]";
    TLeitura leitura;
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_TRUE(leitura.Ler(pagina));
    const auto duracao = std::chrono::steady_clock::now() - inicio;
    EXPECT_EQ(leitura.Primeira().Tag, "7");
    EXPECT_EQ(leitura.Primeira().Assets.size(), static_cast<std::size_t>(quantos));
    EXPECT_EQ(leitura.Primeira().Assets.back()->Nome, std::to_string(quantos - 1));
    return duracao;
}

TEST(LeitorDePagina, NumerosComoTextoSaoLidosNumaSoPassada) {
    const auto pequena = TempoParaLerNumeros(4'000);
    const auto grande = TempoParaLerNumeros(32'000);
    // 8 times the numbers: about 8 times the time when linear, 64 when quadratic.
    EXPECT_LT(grande / pequena, 24.0);
}

// A missing, null, object or array body leaves Body empty; a string body keeps its line breaks.
TEST(LeitorDePagina, CorpoAusenteNuloOuNaoTextualFicaVazio) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {R"("assets":[])", ""},
        {R"("body":null,"assets":[])", ""},
        {R"("body":{"a":1},"assets":[])", ""},
        {R"("body":[1],"assets":[])", ""},
        {R"("body":"Linha 1\r\nLinha 2","assets":[])", "Linha 1\r\nLinha 2"},
    };
    for (const auto& [resto, corpo] : casos) {
        SCOPED_TRACE(resto);
        TLeitura leitura;
        leitura.Ler("[" + Release(R"("v1")", resto) + "]");
        EXPECT_EQ(leitura.Primeira().Body, corpo);
    }
}

// Sizes must be whole numbers, also past 32 bits as 9000000000 shows, or strings holding exactly
// an integer; fractions, exponents, null, padded or empty strings, booleans and arrays all throw.
TEST(LeitorDePagina, TamanhoAceitaNumeroInteiroOuTextoComInteiro) {
    const std::vector<std::pair<std::string, std::int64_t>> aceitos = {
        {"0", 0}, {"9000000000", 9000000000}, {R"("42")", 42}, {R"("-1")", -1}};
    for (const auto& [json, valor] : aceitos) {
        SCOPED_TRACE(json);
        TLeitura leitura;
        leitura.Ler("[" + Release(R"("v1")", R"("assets":[)" + Asset(R"("a")", json) + "]") + "]");
        EXPECT_EQ(leitura.Primeira().Assets.at(0)->Size, valor);
    }
    for (const std::string json :
         {"1.5", "1e3", "null", R"("1.0")", R"(" 1")", R"("")", "true", "[]"}) {
        SCOPED_TRACE(json);
        TLeitura leitura;
        EXPECT_THROW(
            leitura.Ler("[" + Release(R"("v1")", R"("assets":[)" + Asset(R"("a")", json) + "]") +
                        "]"),
            std::runtime_error);
    }
}

// Each release after a valid v0.9 lacks a required member or gives tag_name an object; member
// names are case-sensitive, so Tag_Name counts as missing.
TEST(LeitorDePagina, MembrosObrigatoriosETiposInvalidosFalham) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {R"({"assets":[]})", "Value 'tag_name' not found"},
        {R"({"tag_name":"v1"})", "Value 'assets' not found"},
        {R"({"tag_name":"v1","assets":null})", "Value 'assets' is not an array"},
        {R"({"tag_name":{"x":1},"assets":[]})", "Value 'tag_name' cannot be read as text"},
        {R"({"tag_name":"v1","assets":[{"browser_download_url":"u","size":1}]})",
         "Value 'name' not found"},
        {R"({"tag_name":"v1","assets":[{"name":"a","size":1}]})",
         "Value 'browser_download_url' not found"},
        {R"({"tag_name":"v1","assets":[{"name":"a","browser_download_url":"u"}]})",
         "Value 'size' not found"},
        {R"({"Tag_Name":"v1","assets":[]})", "Value 'tag_name' not found"},
    };
    for (const auto& [release, mensagem] : casos) {
        SCOPED_TRACE(release);
        TLeitura leitura;
        try {
            leitura.Ler("[" + Release(R"("v0.9")") + "," + release + "]");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The message is taken from the exception through FalhaDe and TextoDaFalha.
            EXPECT_EQ(TextoDaFalha(FalhaDe(e)), mensagem);
        }
        // The release read before the failing one stays; the failing one is discarded.
        EXPECT_EQ(leitura.Catalogo.Quantidade(), 1u);
    }
}

// An empty list, empty text, an object, a truncated list, content after the list and a bare number
// all return false and add nothing.
TEST(LeitorDePagina, FimDaListaOuPaginaIlegivelParam) {
    for (const std::string pagina : {"[]", "", "{\"message\":\"x\"}", "[{", "[] []", "42"}) {
        SCOPED_TRACE(pagina);
        TLeitura leitura;
        EXPECT_FALSE(leitura.Ler(pagina));
        EXPECT_TRUE(leitura.Catalogo.Vazio());
    }
}

// The page is read as it goes, so releases already read wait until its end: a page broken
// anywhere, also in members the catalogue never uses or after a failing release, adds nothing
// and raises nothing.
TEST(LeitorDePagina, PaginaQuebradaEmQualquerParteNaoAcrescentaNada) {
    // A valid release with one asset, and a release whose only asset lacks a name, which throws
    // when read in a well-formed page.
    const std::string boa = Release(R"("v1")", R"("assets":[)" + Asset(R"("a.zip")") + "]");
    const std::string semNome = Release(R"("v2")", R"("assets":[{"size":1}])");
    for (const std::string& resto : std::vector<std::string>{
             R"(,{"tag_name":"v3","author":{"login" "x"},"assets":[]}])",
             R"(,{"tag_name":"v3","author":{"id":12x},"assets":[]}])",
             R"(,{"tag_name":"v3","draft":tru,"assets":[]}])",
             R"(,{"tag_name":"v3","name":"\q","assets":[]}])",
             R"(,{"tag_name":"v3","reactions":[1,,2],"assets":[]}])",
             R"(,{"tag_name":"v3","assets":[{"uploader":{"a":[}]}]}])",
             R"(,{"tag_name":"v3","assets":[]},])",
             R"(,{"tag_name":"v3","assets":[]})",
             R"(] [])",
             "," + semNome + R"(,{"tag_name":"v3","assets":[]] )",
             "," + semNome + R"(,{"tag_name":"v3","x":"\uD800x","assets":[]}])",
         }) {
        SCOPED_TRACE(resto);
        TLeitura leitura;
        EXPECT_FALSE(leitura.Ler("[" + boa + resto));
        EXPECT_TRUE(leitura.Catalogo.Vazio());
    }
    // Well formed, the same pages read, or fail at their first unreadable release.
    TLeitura leitura;
    EXPECT_TRUE(
        leitura.Ler("[" + boa + R"(,{"tag_name":"v3","author":{"login":"x"},"assets":[]}])"));
    EXPECT_EQ(leitura.Catalogo.Quantidade(), 2u);
    TLeitura comFalha;
    // In a well-formed page the nameless asset throws, and only the release before it stays.
    EXPECT_THROW(comFalha.Ler("[" + boa + "," + semNome + R"(,{"tag_name":"v3","assets":[]}])"),
                 std::runtime_error);
    EXPECT_EQ(comFalha.Catalogo.Quantidade(), 1u);
}

// Digest is copied when it is a string and left empty when it is null or missing.
TEST(LeitorDePagina, DigestVemComOArquivo) {
    TLeitura leitura;
    leitura.Ler(R"([{"tag_name":"v1","assets":[
        {"name":"a.zip","browser_download_url":"u","size":1,"digest":"sha256:ab"},
        {"name":"b.zip","browser_download_url":"u","size":1,"digest":null},
        {"name":"c.zip","browser_download_url":"u","size":1}]}])");
    const auto& assets = leitura.Primeira().Assets;
    EXPECT_EQ(assets.at(0)->Digest, "sha256:ab");
    EXPECT_EQ(assets.at(1)->Digest, "");
    EXPECT_EQ(assets.at(2)->Digest, "");
}

// A .minisig asset is paired with the asset whose name it extends and is no longer listed on its
// own, while one without a partner stays a file. The manager build keeps its signature URL too and
// never joins the catalogue, so Primeira is the sistema release.
TEST(LeitorDePagina, AssinaturaVaiComOArquivoQueAssina) {
    TLeitura leitura;
    leitura.Ler(R"([{"tag_name":"sistema.2.0","assets":[
        {"name":"Tervalo-2.0.zip.minisig","browser_download_url":"u/sig","size":1},
        {"name":"Tervalo-2.0.zip","browser_download_url":"u/zip","size":1},
        {"name":"leia.txt","browser_download_url":"u/txt","size":1},
        {"name":"solta.zip.minisig","browser_download_url":"u/solta","size":1}]},
      {"tag_name":"manager.1.0.7.0","assets":[
        {"name":"korvane.exe","browser_download_url":"u/exe","size":1},
        {"name":"korvane.exe.minisig","browser_download_url":"u/exe.minisig","size":1}]}])");
    const auto& assets = leitura.Primeira().Assets;
    ASSERT_EQ(assets.size(), 3U) << "a paired signature is no file of its own";
    EXPECT_EQ(assets[0]->Nome, "Tervalo-2.0.zip");
    EXPECT_EQ(assets[0]->UrlDaAssinatura, "u/sig");
    EXPECT_EQ(assets[1]->UrlDaAssinatura, "");
    EXPECT_EQ(assets[2]->Nome, "solta.zip.minisig") << "signing nothing here, it stays a file";
    ASSERT_TRUE(leitura.Leitor.BuildNova());
    EXPECT_EQ(leitura.Leitor.BuildNova()->Tag, "manager.1.0.7.0");
    EXPECT_EQ(leitura.Leitor.BuildNova()->UrlDaAssinatura, "u/exe.minisig");
}

// One scenario: the pages read in turn and the download URL of the expected build, if there is
// one.
struct TCasoGerenciador {
    std::string Descricao;
    std::vector<std::string> Paginas;
    std::optional<std::string> Url;
};

TEST(LeitorDePagina, BuildMaisNovaComProgramaDecideAAtualizacao) {
    const auto build = [](const std::string& tag, const std::string& assets) {
        return R"({"tag_name":")" + tag + R"(","assets":[)" + assets + "]}";
    };
    const auto arquivo = [](const std::string& nome) {
        return R"({"name":")" + nome + R"(","browser_download_url":"http://h/)" + nome +
               R"(","size":1,"digest":"sha256:00"})";
    };
    const std::vector<TCasoGerenciador> casos = {
        {"newer with exe",
         {"[" + build("manager.1.0.7.0", arquivo("notes.txt") + "," + arquivo("Korvane.EXE")) +
          "," + build("manager.1.0.6.0", arquivo("Old.exe")) + "]"},
         "http://h/Korvane.EXE"},
        {"same version", {"[" + build("Manager.1.0.6.1", arquivo("K.exe")) + "]"}, std::nullopt},
        {"older", {"[" + build("manager.1.0.5", arquivo("K.exe")) + "]"}, std::nullopt},
        {"zip only, an older one decides",
         {"[" + build("manager.2.0", arquivo("K.zip")) + "," +
          build("manager.1.9", arquivo("K19.exe")) + "]"},
         "http://h/K19.exe"},
        {"newest wins, whatever the order",
         {"[" + build("manager.1.1", arquivo("A.exe")) + "," +
          build("manager.3.0", arquivo("B.exe")) + "," + build("manager.1.10", arquivo("C.exe")) +
          "]"},
         "http://h/B.exe"},
        {"newest wins across pages",
         {"[" + build("manager.1.1", arquivo("A.exe")) + "]",
          "[" + build("manager.2.0", arquivo("B.exe")) + "," +
              build("manager.1.2", arquivo("C.exe")) + "]"},
         "http://h/B.exe"},
        {"an equal version does not replace the first",
         {"[" + build("manager.2.0", arquivo("A.exe")) + "," +
          build("manager.2.0.0", arquivo("B.exe")) + "]"},
         "http://h/A.exe"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Descricao);
        TLeitura leitura;
        for (const auto& pagina : caso.Paginas) {
            leitura.Ler(pagina);
        }
        EXPECT_TRUE(leitura.Catalogo.Vazio()) << "manager builds are never listed";
        ASSERT_EQ(leitura.Leitor.BuildNova().has_value(), caso.Url.has_value());
        if (caso.Url) {
            EXPECT_EQ(leitura.Leitor.BuildNova()->Url, *caso.Url);
            EXPECT_EQ(leitura.Leitor.BuildNova()->Digest, "sha256:00");
        }
    }
}

// Unlike other releases, an older manager build without assets reads without error and leaves
// BuildNova empty.
TEST(LeitorDePagina, BuildMaisVelhaNaoPrecisaDeArquivosLegiveis) {
    TLeitura leitura;
    EXPECT_TRUE(leitura.Ler(R"([{"tag_name":"manager.0.1"}])"));
    EXPECT_FALSE(leitura.Leitor.BuildNova());
}

}  // namespace
