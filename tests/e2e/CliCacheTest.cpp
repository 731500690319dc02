/*
 * End-to-end tests that run korvane-cli as a shell command against a local TServicoReleases and
 * check its exit code, stdout and stderr. The CliCache fixture gives every run the same TEMP,
 * state folder and stderr file under one scratch folder. It reaches the shop cache in two ways:
 * the KORVANE_CACHE_DA_LOJA variable through NaLoja, which also points --api-url at the service,
 * and the --cache option through NaCache. Publicar serves bytes at the service and returns the
 * release-JSON entry for them, and Entrada says where the cache stores those bytes.
 */
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ExecucaoDeComando.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "tests/support/ZipDeTeste.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TLista = std::vector<std::string>;

// korvane-cli's cache commands, and list and install with a shop cache, against the local
// service; TEMP, the support log and the cache in a scratch folder.
class CliCache : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(Temp()); }

    fs::path Temp() const { return FRaiz.Caminho() / "temp"; }
    fs::path Cache() const { return FRaiz.Caminho() / "cache da loja"; }

    // The variables are set as a shell prefix, so they reach only this command. ambiente is
    // spliced in as it is, so callers quote their own values.
    TExecucao Executar(const std::string& argumentos, const std::string& ambiente = "") const {
        return ExecutarComando("TEMP='" + Temp().string() + "' XDG_STATE_HOME='" +
                                   (FRaiz.Caminho() / "estado").string() + "' " + ambiente + " " +
                                   KORVANE_CLI + " " + argumentos,
                               FRaiz.Caminho() / "stderr.txt");
    }
    TExecucao NaLoja(const std::string& argumentos) const {
        return Executar(argumentos + " --api-url " + FApiUrl,
                        "KORVANE_CACHE_DA_LOJA='" + Cache().string() + "'");
    }
    std::string NaCache() const { return " --cache '" + Cache().string() + "'"; }

    // The URL points at the service itself. With digest false the entry carries no SHA-256, and
    // the cache commands skip such a file.
    TArquivoJson Publicar(const std::string& nome, const std::string& bytes, bool digest = true) {
        FServico->PublicarArquivo("/" + nome, bytes);
        return {nome, FServico->Url("/" + nome), static_cast<std::int64_t>(bytes.size()),
                digest ? std::optional(DigestDe(bytes)) : std::nullopt};
    }
    // Drops the first seven characters of DigestDe's string. What remains is the file name under
    // sha256 and the sha256 value in the JSON output.
    fs::path Entrada(const std::string& bytes) const {
        return Cache() / "sha256" / DigestDe(bytes).substr(7);
    }

    TPastaTemporaria FRaiz;
    std::unique_ptr<TServicoReleases> FServico = std::make_unique<TServicoReleases>();
    // Declared after FServico, so it is initialized from a live service. It keeps its value after
    // FServico.reset(), when no service answers it any more.
    std::string FApiUrl = FServico->ApiUrl();
};

TEST_F(CliCache, BaixarGuardaSoOQueSePodeConferirENadaForaDaCache) {
    const std::string epson(300, 'e');
    const std::string bema(100, 'b');
    FServico->DefinirReleases(
        {ReleaseJson("drivers.1", "",
                     {Publicar("DriverEpson.zip", epson), Publicar("DriverBema.zip", bema),
                      Publicar("Leia.txt", "sem digest", false)})});

    // This run gets the cache only through the environment.
    const auto primeira = NaLoja("cache baixar --mode drivers --json");

    ASSERT_EQ(primeira.Codigo, 0) << primeira.Erros;
    EXPECT_EQ(primeira.Saida,
              "{\"cache\":\"" + Cache().string() +
                  "\",\"mode\":\"drivers\",\"tag\":\"drivers.1\",\"files\":["
                  "{\"name\":\"DriverEpson.zip\",\"sha256\":\"" +
                  Entrada(epson).filename().string() +
                  "\",\"size\":300,\"alreadyThere\":false},"
                  "{\"name\":\"DriverBema.zip\",\"sha256\":\"" +
                  Entrada(bema).filename().string() +
                  "\",\"size\":100,\"alreadyThere\":false}],\"skipped\":[\"Leia.txt\"]}\n");
    EXPECT_NE(primeira.Erros.find("Leia.txt não tem SHA-256 publicado"), std::string::npos)
        << primeira.Erros;
    EXPECT_EQ(Ler(Entrada(epson)), epson);
    EXPECT_EQ(Ler(Entrada(bema)), bema);
    // One saved release list, and nothing left behind in TEMP.
    EXPECT_EQ(Listar(Cache() / "listas").size(), 1u);
    EXPECT_EQ(Listar(Temp()), TLista{});
    // Zero requests: the file without a digest is skipped without being downloaded.
    EXPECT_EQ(FServico->ContarPedidos("/Leia.txt"), 0);

    // Again: checked from the cache, not downloaded.
    const auto segunda =
        Executar("cache baixar --mode drivers --match epson --api-url " + FApiUrl + NaCache());
    ASSERT_EQ(segunda.Codigo, 0) << segunda.Erros;
    // This run names the cache with --cache instead, and --match narrows it to DriverEpson.zip,
    // which is found already cached.
    EXPECT_NE(segunda.Erros.find("Já estava na cache: DriverEpson.zip"), std::string::npos)
        << segunda.Erros;
    // The count is still one, the first run's request.
    EXPECT_EQ(FServico->ContarPedidos("/DriverEpson.zip"), 1);
}

TEST_F(CliCache, StatusMostraCadaArquivoELimparTiraOsMenosUsados) {
    const std::string epson(300, 'e');
    const std::string bema(100, 'b');
    FServico->DefinirReleases({ReleaseJson(
        "drivers.1", "", {Publicar("DriverEpson.zip", epson), Publicar("DriverBema.zip", bema)})});
    ASSERT_EQ(NaLoja("cache baixar --mode drivers").Codigo, 0);
    // An entry no saved list names: shown by its digest.
    const std::string avulso(64, 'f');
    Escrever(Cache() / "sha256" / avulso, "avulso");
    const auto agora = fs::file_time_type::clock::now();
    // Epson was last used two hours ago, the loose entry one hour ago and Bema just now. Eviction
    // therefore takes Epson first, then the loose entry.
    fs::last_write_time(Entrada(epson), agora - std::chrono::hours(2));
    fs::last_write_time(Cache() / "sha256" / avulso, agora - std::chrono::hours(1));

    const auto status = Executar("cache status --json" + NaCache());
    ASSERT_EQ(status.Codigo, 0) << status.Erros;
    const std::string inicio = "{\"cache\":\"" + Cache().string() +
                               "\",\"entries\":[{\"sha256\":\"" +
                               Entrada(bema).filename().string() +
                               "\",\"file\":\"DriverBema.zip\",\"release\":\"drivers.1\","
                               "\"size\":100,\"signed\":false,\"lastUse\":\"";
    // Bema, the most recently used, is listed first.
    EXPECT_TRUE(status.Saida.starts_with(inicio)) << status.Saida;
    EXPECT_NE(status.Saida.find("{\"sha256\":\"" + avulso +
                                "\",\"file\":null,\"release\":null,"
                                "\"size\":6,"),
              std::string::npos)
        << status.Saida;
    // used is 300 + 100 + 6 = 406.
    EXPECT_NE(status.Saida.find("\"used\":406,\"max\":10737418240,\"free\":"), std::string::npos)
        << status.Saida;
    // The plain table, with the cache taken from the environment.
    const auto tabela =
        Executar("cache status", "KORVANE_CACHE_DA_LOJA='" + Cache().string() + "'");
    ASSERT_EQ(tabela.Codigo, 0) << tabela.Erros;
    EXPECT_NE(tabela.Saida.find("DriverEpson.zip"), std::string::npos) << tabela.Saida;
    EXPECT_NE(tabela.Saida.find("3 arquivos, 406 bytes"), std::string::npos) << tabela.Saida;

    // With a 100-byte cap, removing Epson leaves 106, still too much, so the loose entry goes too
    // and Bema's 100 remain.
    const auto limpar = Executar("cache limpar --max-tamanho 100 --json" + NaCache());
    ASSERT_EQ(limpar.Codigo, 0) << limpar.Erros;
    EXPECT_TRUE(limpar.Saida.starts_with("{\"cache\":\"" + Cache().string() +
                                         "\",\"max\":100,\"removed\":[{\"sha256\":\"" +
                                         Entrada(epson).filename().string() + "\""))
        << limpar.Saida;
    EXPECT_TRUE(limpar.Saida.ends_with(",\"used\":100}\n")) << limpar.Saida;
    EXPECT_FALSE(fs::exists(Entrada(epson)));
    EXPECT_FALSE(fs::exists(Cache() / "sha256" / avulso));
    EXPECT_TRUE(fs::exists(Entrada(bema)));
}

TEST_F(CliCache, UsoErradoEFalhasSeguemAsConvencoes) {
    FServico->DefinirReleases({ReleaseJson("drivers.1", "", {Publicar("Leia.txt", "x", false)})});
    const struct {
        const char* Argumentos;
        int Codigo;
        const char* Saida;  // the start of stdout
        const char* Erro;   // in stderr
    } casos[] = {
        {"cache", 2, "", "falta o subcomando: baixar, status ou limpar"},
        {"cache apagar", 2, "", "subcomando desconhecido: apagar"},
        {"cache baixar --cache c", 2, "", "falta --mode"},
        {"cache baixar --mode nenhum --cache c", 2, "", "modo inválido: nenhum"},
        {"cache status", 2, "", "falta --cache (ou KORVANE_CACHE_DA_LOJA)"},
        {"cache status --cache ''", 2, "", "pasta vazia em --cache"},
        {"cache limpar --max-tamanho 0 --cache c", 2, "", "tamanho inválido em --max-tamanho: 0"},
        {"cache status --cache /nao/existe --json", 1, "{\"cache\":\"/nao/existe\",\"entries\":[],",
         "A cache da loja não existe"},
        {"cache limpar --cache /nao/existe", 1, "", "A cache da loja não existe"},
        {"help cache", 0, "uso: korvane-cli cache baixar", ""},
        {"cache limpar --help", 0, "uso: korvane-cli cache baixar", ""},
    };
    // Exit code 2 marks usage errors, 1 runtime failures and 0 help. An empty Saida or Erro always
    // matches, since any string starts with and contains the empty string.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Argumentos);
        const auto execucao = Executar(caso.Argumentos);
        EXPECT_EQ(execucao.Codigo, caso.Codigo) << execucao.Erros;
        EXPECT_TRUE(execucao.Saida.starts_with(caso.Saida)) << execucao.Saida;
        EXPECT_NE(execucao.Erros.find(caso.Erro), std::string::npos) << execucao.Erros;
    }
    // Nothing that can be checked: a failure, still one JSON object.
    const auto nada = NaLoja("cache baixar --mode drivers --json");
    EXPECT_EQ(nada.Codigo, 1);
    EXPECT_TRUE(
        nada.Saida.ends_with(",\"skipped\":[\"Leia.txt\"],\"error\":\"Nenhum arquivo "
                             "selecionado para download.\"}\n"))
        << nada.Saida;
}

TEST_F(CliCache, SemConexaoListEInstallUsamOQueACacheGuardou) {
    std::string zip;
    {
        const fs::path arquivo = FRaiz.Caminho() / "pacote.zip";
        // A zip holding only Tervalo.exe; only its bytes are kept and published.
        CriarZip(arquivo, {{"Tervalo.exe", "novo"}});
        zip = Ler(arquivo);
    }
    FServico->DefinirReleases({ReleaseJson("v1.2", "", {Publicar("Tervalo-1.2.zip", zip)})});
    const fs::path primeira = FRaiz.Caminho() / "pc 1";
    fs::create_directories(Cache());  // the shop's shared folder is there; Korvane never makes it
    // The first install fills the cache and saves the release list.
    ASSERT_EQ(NaLoja("install --mode sistema --folder '" + primeira.string() + "'").Codigo, 0);

    ASSERT_EQ(Listar(Cache() / "listas").size(), 1u);
    FServico.reset();  // the uplink is down

    // With the service gone, list falls back to the saved list and says so both on stderr and in
    // the JSON offline field.
    const auto lista = NaLoja("list --json");
    ASSERT_EQ(lista.Codigo, 0) << lista.Erros;
    EXPECT_TRUE(lista.Erros.starts_with("Sem conexão com o GitHub: lista salva às "))
        << lista.Erros;
    EXPECT_NE(lista.Saida.find("\"tag\":\"v1.2\""), std::string::npos) << lista.Saida;
    EXPECT_NE(lista.Saida.find("\"offline\":\"Sem conexão com o GitHub"), std::string::npos)
        << lista.Saida;

    const fs::path segunda = FRaiz.Caminho() / "pc 2";
    // A second folder installs from the cached package alone.
    const auto instalacao = NaLoja("install --mode sistema --folder '" + segunda.string() + "'");
    ASSERT_EQ(instalacao.Codigo, 0) << instalacao.Erros;
    EXPECT_EQ(Ler(segunda / "Tervalo.exe"), "novo");

    // Without a saved list the failure is the connection's, as before.
    fs::remove_all(Cache() / "listas");
    // Only the saved lists were removed. The package is still cached, but list needs a list.
    const auto semLista = NaLoja("list");
    EXPECT_EQ(semLista.Codigo, 1);
    EXPECT_TRUE(semLista.Erros.starts_with("Erro ao buscar versões: ")) << semLista.Erros;
}

}  // namespace
