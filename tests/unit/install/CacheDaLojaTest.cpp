/*
 * Checks the shop cache that BaixarArquivo uses when it is given a TLojaDoDownload. A verified
 * download is stored under sha256/<hex> in the shared folder, and later downloads of that digest
 * are copied from there. A claim file taken through TReivindicacaoNaLoja shows which computer is
 * fetching, so the others wait for it. Problems with the cache never fail the download: they cost
 * one line in the log under PastaDoRegistro. The fixture builds accented paths with spaces,
 * publishes kPacote, and Baixar returns the error text, empty on success.
 */
#include "assinatura/TChavePublica.h"
#include "install/BaixarArquivo.h"
#include "install/ConferirAssinatura.h"
#include "install/TCacheDaLoja.h"
#include "install/TReivindicacaoNaLoja.h"
#include "net/THttpClient.h"
#include "platform/TArquivoProprio.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/TAssinante.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TRelogio = std::chrono::steady_clock;

// 300000 bytes, too large for the 128k tmpfs used in CacheNumDiscoCheioCustaUmaLinhaDoRegistro.
const std::string kPacote(300'000, 'p');

// Names with spaces and accents throughout: a shop's folders are named by people.
class CacheDaLojaTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Destino.parent_path());
        fs::create_directories(Cache);
        Servico.PublicarArquivo("/pacote", kPacote);
    }

    // Redigir words cache problems for the log. AoAguardar records "file computer" each time the
    // download waits on another computer's claim.
    TLojaDoDownload Loja() {
        return {.Pasta = Cache,
                .Computador = "CAIXA 1",
                .PastaDoRegistro = Pasta.Caminho() / "registro",
                .Redigir = TextoDaFalha,
                .Tempos = Tempos,
                .AoAguardar = [this](const std::string& arquivo, const std::string& computador) {
                    Aguardados.push_back(arquivo + " " + computador);
                }};
    }

    // ErroDe gives the failure text, or "" when BaixarArquivo succeeds.
    std::string Baixar(const TConteudoPublicado& publicado, const fs::path& destino) {
        return ErroDe([&] {
            BaixarArquivo(Client, Servico.Url("/pacote"), destino, publicado, {}, {.Maximo = 0},
                          Loja());
        });
    }
    std::string Baixar() { return Baixar({DigestDe(kPacote)}, Destino); }

    // Yields "" when no log exists, so "nothing logged" and "no log file" compare the same.
    std::string Registro() const {
        std::error_code erro;
        return fs::exists(Pasta.Caminho() / "registro" / "korvane.log", erro)
                   ? Ler(Pasta.Caminho() / "registro" / "korvane.log")
                   : "";
    }
    std::size_t LinhasDoRegistro() const {
        const std::string texto = Registro();
        // Counts newlines, so a single problem is expected to give 1.
        return static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n'));
    }

    // Stores whatever bytes are given under Hex with no signature, so tests can plant an entry
    // whose content does not match its name.
    void GuardarEntrada(const std::string& bytes) const {
        const fs::path fonte = Pasta.Caminho() / "fonte";
        Escrever(fonte, bytes);
        TCacheDaLoja(Cache).Guardar(Hex, *TArquivoProprio::AbrirParaLer(fonte), std::nullopt);
    }

    TServicoReleases Servico;
    THttpClient Client{THttpConfig{"Korvane-Teste", 5000ms, 5000ms}};
    TPastaTemporaria Pasta{"korvane-loja ção"};
    fs::path Cache = Pasta.Caminho() / "Cache da Loja — ação";
    fs::path Destino = Pasta.Caminho() / "instalação" / "Pacote de Instalação.zip";
    // Drops DigestDe's first seven characters, leaving the hex that names the entry.
    std::string Hex = DigestDe(kPacote).substr(7);
    fs::path Entrada = Cache / "sha256" / Hex;
    TTemposDaLoja Tempos{
        .Renovacao = 20ms, .Vencimento = 300ms, .Consulta = 20ms, .EsperaMaxima = 20s};
    std::vector<std::string> Aguardados;
};

TEST_F(CacheDaLojaTest, DownloadVerificadoEntraNoCacheEOProximoVemDele) {
    ASSERT_EQ(Baixar(), "");
    EXPECT_EQ(Ler(Destino), kPacote);
    // Nothing of ours is left behind: no claim, no copy on its way.
    EXPECT_EQ(Listar(Cache), (std::vector<std::string>{"sha256/", "sha256/" + Hex}));
    EXPECT_EQ(Ler(Entrada), kPacote);

    // The entry is aged by a day so that the touch made on a cache hit can be measured.
    fs::last_write_time(Entrada, fs::file_time_type::clock::now() - 24h);
    const auto antes = fs::last_write_time(Entrada);
    const fs::path outro = Pasta.Caminho() / "outro computador" / "Pacote de Instalação.zip";
    fs::create_directories(outro.parent_path());
    ASSERT_EQ(Baixar({DigestDe(kPacote)}, outro), "");
    EXPECT_EQ(Ler(outro), kPacote);
    // One request in total, so the second destination was filled from the cache.
    EXPECT_EQ(Servico.ContarPedidos("/pacote"), 1);
    EXPECT_GT(fs::last_write_time(Entrada), antes) << "a hit is the entry's last use";
    EXPECT_EQ(Listar(outro.parent_path()), std::vector<std::string>{"Pacote de Instalação.zip"});
    EXPECT_EQ(Registro(), "");
}

TEST_F(CacheDaLojaTest, ArquivoSemDigestNuncaPassaPeloCache) {
    // An empty digest and one of another algorithm both skip the cache, and not even sha256/ is
    // created.
    for (const std::string& digest : {std::string(), std::string("md5:abc")}) {
        SCOPED_TRACE(digest);
        ASSERT_EQ(Baixar({digest}, Destino), "");
        EXPECT_EQ(Ler(Destino), kPacote);
        EXPECT_EQ(Listar(Cache), std::vector<std::string>{});
    }
}

// A case name plus a function that plants something at the entry path, given a correct file
// outside the cache.
struct TEntradaHostil {
    std::string Nome;
    std::function<void(const fs::path& entrada, const fs::path& fora)> Plantar;
};

// Each planted entry is refused: wrong bytes, one byte too many, a link to correct bytes, a
// directory, a fifo. The file then comes from the service, and its verified copy becomes a regular
// entry. The outside file is left intact.
TEST_F(CacheDaLojaTest, EntradaHostilEDescartadaEOArquivoVemDoServico) {
    const fs::path fora = Pasta.Caminho() / "fora do cache";
    const std::vector<TEntradaHostil> casos = {
        {"bytes errados", [](const fs::path& e, const fs::path&) { Escrever(e, "malicioso"); }},
        {"bytes certos e mais um",
         [](const fs::path& e, const fs::path&) { Escrever(e, kPacote + "x"); }},
        {"link para um arquivo certo",
         [](const fs::path& e, const fs::path& f) { fs::create_symlink(f, e); }},
        {"pasta", [](const fs::path& e, const fs::path&) { fs::create_directories(e / "dentro"); }},
        {"fifo", [](const fs::path& e, const fs::path&) { ::mkfifo(e.c_str(), 0644); }},
    };
    // ContarPedidos counts across cases, so the expected total grows by one per case.
    int pedidos = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        fs::remove_all(Cache);
        fs::create_directories(Cache / "sha256");
        Escrever(fora, kPacote);
        caso.Plantar(Entrada, fora);
        fs::remove(Destino);

        ASSERT_EQ(Baixar(), "");
        EXPECT_EQ(Ler(Destino), kPacote);
        EXPECT_EQ(Servico.ContarPedidos("/pacote"), ++pedidos);
        EXPECT_EQ(fs::symlink_status(Entrada).type(), fs::file_type::regular);
        EXPECT_EQ(Ler(Entrada), kPacote) << "the verified download took the entry's place";
        EXPECT_EQ(Ler(fora), kPacote);
        EXPECT_NE(Registro().find("cache da loja"), std::string::npos) << Registro();
    }
}

// A front end that words nothing for the log still gets its file; the trouble is not written.
TEST_F(CacheDaLojaTest, SemQuemRedijaOProblemaNaoVaiAoRegistro) {
    // With Redigir null, the bad entry is still passed over and the file still arrives, but
    // nothing is written to the log.
    GuardarEntrada("malicioso");
    TLojaDoDownload loja = Loja();
    loja.Redigir = nullptr;
    ASSERT_EQ(ErroDe([&] {
                  BaixarArquivo(Client, Servico.Url("/pacote"), Destino, {DigestDe(kPacote)}, {},
                                {.Maximo = 0}, loja);
              }),
              "");
    EXPECT_EQ(Ler(Destino), kPacote);
    EXPECT_EQ(Registro(), "");
}

TEST_F(CacheDaLojaTest, OutroComputadorBaixaEEstaEsperaPelaEntrada) {
    // "CAIXA 2" holds the claim until deOutro is reset, after it has stored the entry about 300 ms
    // later.
    auto deOutro = TReivindicacaoNaLoja::Tomar(TCacheDaLoja(Cache), Hex, "CAIXA 2", 20ms);
    ASSERT_TRUE(deOutro);
    std::thread outro([&] {
        std::this_thread::sleep_for(300ms);
        GuardarEntrada(kPacote);
        deOutro.reset();
    });
    const std::string erro = Baixar();
    outro.join();

    ASSERT_EQ(erro, "");
    EXPECT_EQ(Ler(Destino), kPacote);
    // No request at all: this download waited for the other computer and then used its entry. The
    // claim file is gone afterwards.
    EXPECT_EQ(Servico.ContarPedidos("/pacote"), 0);
    EXPECT_EQ(Aguardados, std::vector<std::string>{"Pacote de Instalação.zip CAIXA 2"});
    EXPECT_FALSE(fs::exists(TCacheDaLoja(Cache).CaminhoDaReivindicacao(Hex)));
}

TEST_F(CacheDaLojaTest, ReivindicacaoRenovadaParaSempreTemEsperaLimitada) {
    // The claim held by planta is never released. The wait must still end after EsperaMaxima (700
    // ms), fetch the file, log the timeout and fill the entry.
    Tempos.EsperaMaxima = 700ms;
    const auto planta = TReivindicacaoNaLoja::Tomar(TCacheDaLoja(Cache), Hex, "INVASOR", 20ms);
    ASSERT_TRUE(planta);
    const auto inicio = TRelogio::now();
    ASSERT_EQ(Baixar(), "");
    const auto levou = TRelogio::now() - inicio;

    EXPECT_GE(levou, 700ms);
    EXPECT_LT(levou, 5s);
    EXPECT_EQ(Ler(Destino), kPacote);
    EXPECT_EQ(Servico.ContarPedidos("/pacote"), 1);
    EXPECT_EQ(Aguardados, std::vector<std::string>{"Pacote de Instalação.zip INVASOR"});
    EXPECT_NE(Registro().find("Espera pelo cache da loja esgotada"), std::string::npos);
    EXPECT_EQ(Ler(Entrada), kPacote);
}

TEST_F(CacheDaLojaTest, ReivindicacaoAbandonadaEAssumida) {
    // Claims nobody is renewing: a stale file, a dangling link, a directory, and a name with
    // control bytes. Each must be taken over well before EsperaMaxima.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> casos = {
        {"arquivo parado", [](const fs::path& c) { Escrever(c, "CAIXA 3\nantigo\n"); }},
        {"link sem destino", [](const fs::path& c) { fs::create_symlink("/nada/aqui", c); }},
        {"pasta", [](const fs::path& c) { fs::create_directories(c); }},
        {"nome com controles", [](const fs::path& c) { Escrever(c, "\x1b[31mPC\xc3\n"); }},
    };
    for (const auto& [nome, plantar] : casos) {
        SCOPED_TRACE(nome);
        fs::remove_all(Cache);
        fs::create_directories(Cache / "sha256");
        const fs::path reivindicacao = TCacheDaLoja(Cache).CaminhoDaReivindicacao(Hex);
        plantar(reivindicacao);
        const auto inicio = TRelogio::now();
        ASSERT_EQ(Baixar(), "");
        EXPECT_LT(TRelogio::now() - inicio, Tempos.EsperaMaxima / 2);
        EXPECT_EQ(Ler(Destino), kPacote);
        EXPECT_EQ(Ler(Entrada), kPacote);
        EXPECT_FALSE(fs::exists(fs::symlink_status(reivindicacao)));
        EXPECT_EQ(Registro().find("esgotada"), std::string::npos);
    }
    // The holder shown is the first line of the claim file. When the claim is unreadable it shows
    // "?", and the control-laden name comes back with those bytes shown as "?".
    EXPECT_EQ(Aguardados, (std::vector<std::string>{
                              "Pacote de Instalação.zip CAIXA 3", "Pacote de Instalação.zip ?",
                              "Pacote de Instalação.zip ?", "Pacote de Instalação.zip ?[31mPC?"}));
}

TEST_F(CacheDaLojaTest, CacheSemGravacaoCustaUmaLinhaDoRegistro) {
    struct TCaso {
        std::string Nome;
        std::function<void()> Preparar;
        std::function<void()> Desfazer;
    };
    // Three ways the cache cannot be written: sha256 is a plain file, the folder is read-only, or
    // the cache folder is missing.
    const std::vector<TCaso> casos = {
        {"sha256 é um arquivo", [&] { Escrever(Cache / "sha256", "x"); }, [] {}},
        {"pasta só de leitura",
         [&] {
             fs::create_directories(Cache / "sha256");
             fs::permissions(Cache / "sha256", fs::perms::owner_read | fs::perms::owner_exec);
         },
         [&] { fs::permissions(Cache / "sha256", fs::perms::owner_all); }},
        // A share gone offline, a USB stick pulled out: nothing is made in its place.
        {"pasta que não existe", [&] { Cache = Pasta.Caminho() / "sumiu"; }, [] {}},
    };
    int pedidos = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        if (caso.Nome == "pasta só de leitura" && ::geteuid() == 0) {
            continue;  // root writes in any folder
        }
        // The log is cleared per case so that each case is held to exactly one line.
        fs::remove_all(Pasta.Caminho() / "registro");
        fs::create_directories(Cache);
        caso.Preparar();
        fs::remove(Destino);
        ASSERT_EQ(Baixar(), "");
        // Restores permissions before the checks so that the remove_all below can delete the
        // folder.
        caso.Desfazer();
        EXPECT_EQ(Ler(Destino), kPacote);
        EXPECT_EQ(Servico.ContarPedidos("/pacote"), ++pedidos);
        EXPECT_EQ(LinhasDoRegistro(), 1u) << Registro();
        // A missing cache folder is never recreated.
        EXPECT_FALSE(fs::exists(Pasta.Caminho() / "sumiu"));
        fs::remove_all(Cache);
        // Restores the path changed by the "pasta que não existe" case.
        Cache = Pasta.Caminho() / "Cache da Loja — ação";
    }
}

TEST_F(CacheDaLojaTest, CacheQueSomeDuranteODownloadNaoAtrapalha) {
    // 16 KiB blocks 20 ms apart stretch the 300000 bytes over about 19 blocks, roughly 360 ms.
    Servico.PublicarArquivo("/pacote", kPacote,
                            {.TamanhoDoBloco = 16 * 1024, .AtrasoEntreBlocos = 20ms});
    std::thread removedor([&] {
        const fs::path reivindicacao = TCacheDaLoja(Cache).CaminhoDaReivindicacao(Hex);
        const auto limite = TRelogio::now() + 10s;
        // Waits until the claim exists, meaning the download is under way, then deletes the whole
        // cache under it.
        while (!fs::exists(reivindicacao) && TRelogio::now() < limite) {
            std::this_thread::sleep_for(5ms);
        }
        fs::remove_all(Cache);
    });
    const std::string erro = Baixar();
    removedor.join();
    ASSERT_EQ(erro, "");
    EXPECT_EQ(Ler(Destino), kPacote);
    EXPECT_EQ(LinhasDoRegistro(), 1u) << Registro();
    EXPECT_NE(Registro().find("Não foi possível guardar no cache da loja"), std::string::npos);
}

TEST_F(CacheDaLojaTest, CacheNumDiscoCheioCustaUmaLinhaDoRegistro) {
    // Mounts a 128k tmpfs over the cache, too small for kPacote. The test is skipped when mounting
    // is not allowed.
    if (::mount("tmpfs", Cache.c_str(), "tmpfs", 0, "size=128k") != 0) {
        GTEST_SKIP() << "sem permissão para montar um tmpfs";
    }
    const std::string erro = Baixar();
    // Listed before umount, since unmounting uncovers the directory beneath.
    const auto restos = Listar(Cache);
    ::umount(Cache.c_str());

    ASSERT_EQ(erro, "");
    EXPECT_EQ(Ler(Destino), kPacote);
    EXPECT_EQ(restos, std::vector<std::string>{"sha256/"}) << "no partial copy is left";
    EXPECT_EQ(LinhasDoRegistro(), 1u) << Registro();
    EXPECT_NE(Registro().find("Não foi possível guardar no cache da loja"), std::string::npos);
}

TEST_F(CacheDaLojaTest, QuemGuardaNuncaSubstituiUmaEntrada) {
    std::vector<std::thread> escritores;
    std::atomic<bool> largada = false;
    for (int i = 0; i < 8; ++i) {
        escritores.emplace_back([&, i] {
            const fs::path fonte = Pasta.Caminho() / ("fonte " + std::to_string(i));
            Escrever(fonte, kPacote);
            const auto arquivo = TArquivoProprio::AbrirParaLer(fonte);
            // Spins until all eight threads are ready, so they store the same hex at the same
            // moment.
            while (!largada) {
            }
            TCacheDaLoja(Cache).Guardar(Hex, *arquivo, "assinatura");
        });
    }
    largada = true;
    for (auto& escritor : escritores) {
        escritor.join();
    }
    // Exactly one entry and one signature survive, and the entry keeps its original bytes.
    EXPECT_EQ(Listar(Cache),
              (std::vector<std::string>{"sha256/", "sha256/" + Hex, "sha256/" + Hex + ".minisig"}));
    EXPECT_EQ(Ler(Entrada), kPacote);

    // A later store with different bytes leaves the existing entry as it was.
    GuardarEntrada("outro");
    EXPECT_EQ(Ler(Entrada), kPacote);
}

TEST_F(CacheDaLojaTest, AssinaturaFicaAoLadoEOArquivoDoCacheEConferido) {
    const TAssinante assinante;
    const TChavesPublicas chaves = {LerChavePublica(assinante.ChavePublica())};
    const fs::path copia = Pasta.Caminho() / "copia";
    Escrever(copia, kPacote);
    const std::string minisig = assinante.Assinar(copia, "tag:v1.0 file:Pacote.zip");
    Servico.PublicarArquivo("/pacote.minisig", minisig);
    const TAssetInfo arquivo{"Pacote.zip",      Servico.Url("/pacote"),         0,
                             DigestDe(kPacote), Servico.Url("/pacote.minisig"), "v1.0"};

    // The signature is stored beside the entry as <hex>.minisig.
    ASSERT_EQ(Baixar(ConteudoPublicadoDe(Client, arquivo, chaves), Destino), "");
    EXPECT_EQ(Ler(Cache / "sha256" / (Hex + ".minisig")), minisig);

    // From the cache, the signature is checked for its tag and name exactly as a download's.
    fs::remove(Destino);
    TAssetInfo deOutraVersao = arquivo;
    deOutraVersao.Tag = "v2.0";
    // A copy from the cache with tag v2.0 is refused even though its bytes match the digest, and
    // nothing reaches Destino.
    EXPECT_NE(Baixar(ConteudoPublicadoDe(Client, deOutraVersao, chaves), Destino), "");
    EXPECT_FALSE(fs::exists(Destino));
    ASSERT_EQ(Baixar(ConteudoPublicadoDe(Client, arquivo, chaves), Destino), "");
    EXPECT_EQ(Ler(Destino), kPacote);
    // A single request over the three downloads: the refusal came from the cached copy, and the
    // entry is kept.
    EXPECT_EQ(Servico.ContarPedidos("/pacote"), 1);
    EXPECT_EQ(Ler(Entrada), kPacote) << "bytes that match the digest are not the cache's fault";
}

}  // namespace
