/*
 * Checks BaixarArquivosMarcados, which fetches a request's assets one after another into a folder
 * it creates, reporting every step to a TEventosDosArquivos. TGravador turns those events into
 * text lines, so each test compares the whole sequence it expects. The fixture publishes each file
 * on a local TServicoReleases and builds a TPedidoDosArquivos that points at it. The cases cover
 * files already present (spared by digest or by signature), signatures refused for the wrong key,
 * release or file, renames racing the temporary name, stopping at the first failure, repeated
 * names, a front end that stops the job, cancellation, and resuming after a dropped connection.
 */
#include "install/BaixarArquivosMarcados.h"
#include "install/TArquivoTemporario.h"
#include "install/TRetentativas.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/TAssinante.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TLista = std::vector<std::string>;

// Keeps one line per event in Linhas. The optional hooks AoIniciar, AoReceber and AoRetomar let a
// test steer or cancel the job from inside a callback.
class TGravador : public TEventosDosArquivos {
public:
    // Logs "name number/total", for example "B.zip 2/3". The returned value decides whether the
    // job goes on: with AoIniciar unset it is always true.
    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        Linhas.push_back(nome + " " + std::to_string(numero) + "/" + std::to_string(total));
        return AoIniciar ? AoIniciar(numero) : true;
    }
    void Progresso(std::int64_t, std::int64_t lidos) override {
        // AoReceber runs only once bytes have arrived, so a cancel placed there lands in the
        // middle of a body and not before the request.
        if (lidos > 0 && AoReceber) {
            AoReceber();
        }
    }
    // A failure as the window words it.
    void Terminou(const TResultadoDosArquivos& resultado) override {
        // Expected lines show that a failure starts with "Erro ao baixar arquivos: ". Success is
        // the single word "concluído", which many tests check as the last line.
        Linhas.push_back(resultado.Falha ? kPrefixoDosArquivos + TextoDaFalha(*resultado.Falha)
                                         : "concluído");
        // The result's path lists are kept so that tests can tell saved files from those that were
        // already up to date.
        Gravados = resultado.Gravados;
        JaAtualizados = resultado.JaAtualizados;
    }
    void JaAtualizado(const std::string& nome) override { Linhas.push_back(nome + " atualizado"); }
    void Retomando(int tentativa, int maximo, std::int64_t recebidos) override {
        // Produces lines such as "Conexão perdida; retomando com 4,9 KB recebidos (1 de 5)...".
        // AoRetomar then runs during the pause before the retry.
        Linhas.push_back(TextoDaRetomada(tentativa, maximo, recebidos));
        if (AoRetomar) {
            AoRetomar();
        }
    }

    std::function<bool(std::size_t)> AoIniciar;
    std::function<void()> AoReceber;
    std::function<void()> AoRetomar;
    TLista Linhas;
    std::vector<fs::path> Gravados;
    std::vector<fs::path> JaAtualizados;
};

class BaixarArquivosMarcadosTest : public ::testing::Test {
protected:
    // Each (name, status) pair publishes 20000 'x' plus the name at "/name" with that HTTP status,
    // for example 20005 bytes for "A.zip". The name suffix makes any mix-up between files show in
    // the content. Each asset is given its URL and exact size, and its digest is left empty.
    TPedidoDosArquivos Pedido(const std::vector<std::pair<std::string, int>>& arquivos,
                              TServicoReleases::TOpcoesArquivo opcoes = {}) {
        TPedidoDosArquivos pedido{{}, Pasta(), {"Korvane-Teste", 5000ms, 5000ms}};
        for (const auto& [nome, status] : arquivos) {
            // opcoes is a copy, so the status is set per file, while the caller's block size,
            // delay and cuts apply to every file.
            opcoes.Status = status;
            const std::string bytes = std::string(20000, 'x') + nome;
            FServico.PublicarArquivo("/" + nome, bytes, opcoes);
            pedido.Arquivos.push_back(
                {nome, FServico.Url("/" + nome), static_cast<std::int64_t>(bytes.size()), ""});
        }
        return pedido;
    }

    // Two levels below the temporary root, so the job must create the whole path unless a test
    // creates it first.
    fs::path Pasta() const { return FRaiz.Caminho() / "nova" / "Tervalo"; }

    TServicoReleases FServico;
    TPastaTemporaria FRaiz;
    TGravador FEventos;
};

TEST_F(BaixarArquivosMarcadosTest, UmAposOOutroNumaPastaCriada) {
    const auto pedido = Pedido({{"Driver3.exe", 200}, {"Driver5.exe", 200}});
    BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
    // Files go strictly in request order, numbered against the total, and the job ends with a
    // single "concluído".
    EXPECT_EQ(FEventos.Linhas, (TLista{"Driver3.exe 1/2", "Driver5.exe 2/2", "concluído"}));
    EXPECT_EQ(FEventos.Gravados,
              (std::vector<fs::path>{Pasta() / "Driver3.exe", Pasta() / "Driver5.exe"}));
    EXPECT_EQ(Ler(Pasta() / "Driver5.exe"), std::string(20000, 'x') + "Driver5.exe");
}

// What the folder already holds as published, by its SHA-256 or by its signature, is not fetched
// again and still counts as saved; a different file, or one nothing vouches for, is fetched.
TEST_F(BaixarArquivosMarcadosTest, OQueJaEstaNaPastaComoPublicadoNaoEBaixado) {
    const auto bytes = [](const std::string& nome) { return std::string(20000, 'x') + nome; };
    auto pedido = Pedido({{"igual.zip", 200}, {"mudou.zip", 200}, {"sem-digest.zip", 200}});
    // igual.zip's digest matches the bytes already on disk. mudou.zip's digest matches the
    // published bytes, but the disk holds "velho". sem-digest.zip has no digest at all, so even
    // identical bytes are fetched again.
    pedido.Arquivos[0].Digest = DigestDe(bytes("igual.zip"));
    pedido.Arquivos[1].Digest = DigestDe(bytes("mudou.zip"));
    fs::create_directories(Pasta());
    Escrever(Pasta() / "igual.zip", bytes("igual.zip"));
    Escrever(Pasta() / "mudou.zip", "velho");
    Escrever(Pasta() / "sem-digest.zip", bytes("sem-digest.zip"));

    BaixarArquivosMarcados(pedido, FEventos, TCancelamento());

    EXPECT_EQ(FEventos.Linhas, (TLista{"igual.zip 1/3", "igual.zip atualizado", "mudou.zip 2/3",
                                       "sem-digest.zip 3/3", "concluído"}));
    // The spared file still counts among Gravados, so all 3 appear while JaAtualizados holds only
    // igual.zip.
    EXPECT_EQ(FEventos.Gravados.size(), 3u);
    EXPECT_EQ(FEventos.JaAtualizados, std::vector<fs::path>{Pasta() / "igual.zip"});
    EXPECT_EQ(FServico.ContarPedidos("/igual.zip"), 0);
    EXPECT_EQ(FServico.ContarPedidos("/mudou.zip"), 1);
    EXPECT_EQ(FServico.ContarPedidos("/sem-digest.zip"), 1);
    EXPECT_EQ(Ler(Pasta() / "mudou.zip"), bytes("mudou.zip"));

    // With a key pinned and no digest, the signature vouches: a good one spares the file,
    // another key's does not (and the download is then refused, as always).
    const TAssinante assinante;
    const TAssinante outro;
    auto assinados = Pedido({{"A.zip", 200}, {"B.zip", 200}});
    // Pinning a key makes every file need a signature whose comment reads "tag:<tag> file:<name>".
    assinados.Chaves = {LerChavePublica(assinante.ChavePublica())};
    for (std::size_t i = 0; i < 2; ++i) {
        TAssetInfo& arquivo = assinados.Arquivos[i];
        Escrever(Pasta() / arquivo.Nome, bytes(arquivo.Nome));
        arquivo.Tag = "drivers.3.0";
        // A.zip is signed with the pinned key and B.zip with another one. Both sign the bytes
        // already on disk, which equal the published ones.
        FServico.PublicarArquivo(
            "/" + arquivo.Nome + ".minisig",
            (i == 0 ? assinante : outro)
                .Assinar(Pasta() / arquivo.Nome, "tag:drivers.3.0 file:" + arquivo.Nome));
        arquivo.UrlDaAssinatura = FServico.Url("/" + arquivo.Nome + ".minisig");
    }
    FEventos.Linhas.clear();
    BaixarArquivosMarcados(assinados, FEventos, TCancelamento());
    EXPECT_EQ(FServico.ContarPedidos("/A.zip"), 0);
    EXPECT_EQ(FServico.ContarPedidos("/B.zip"), 1);
    EXPECT_EQ(FEventos.Linhas.at(1), "A.zip atualizado");
    EXPECT_EQ(
        FEventos.Linhas.back(),
        "Erro ao baixar arquivos: A assinatura de B.zip não confere; o arquivo foi descartado.");
}

// With a key pinned each file needs its signature: the signed one lands, a bad or missing one
// is refused before it takes its name, and nothing temporary stays in the folder.
TEST_F(BaixarArquivosMarcadosTest, ComChaveFixadaSoEntraOArquivoAssinado) {
    const TAssinante assinante;
    const TAssinante outro;
    auto pedido = Pedido({{"A.zip", 200}, {"B.zip", 200}, {"C.zip", 200}});
    pedido.Chaves = {LerChavePublica(assinante.ChavePublica())};
    const fs::path copia = FRaiz.Caminho() / "copia";
    // Writes the same bytes Pedido published into a side copy and signs that copy, since nothing
    // is in the folder yet.
    const auto assinar = [&](TAssetInfo& arquivo, const TAssinante& quem) {
        std::ofstream(copia, std::ios::binary) << std::string(20000, 'x') + arquivo.Nome;
        arquivo.Tag = "drivers.3.0";
        FServico.PublicarArquivo("/" + arquivo.Nome + ".minisig",
                                 quem.Assinar(copia, "tag:drivers.3.0 file:" + arquivo.Nome));
        arquivo.UrlDaAssinatura = FServico.Url("/" + arquivo.Nome + ".minisig");
    };
    assinar(pedido.Arquivos[0], assinante);
    assinar(pedido.Arquivos[1], outro);
    // C.zip never gets a signature URL. Index 1 is therefore the wrong-key case and index 2 the
    // missing-signature case, and each is paired with the good A.zip.
    for (const std::size_t refusado : {1U, 2U}) {
        FEventos.Linhas.clear();
        TPedidoDosArquivos este = pedido;
        este.Arquivos = {pedido.Arquivos[0], pedido.Arquivos[refusado]};
        BaixarArquivosMarcados(este, FEventos, TCancelamento());
        const std::string nome = pedido.Arquivos[refusado].Nome;
        EXPECT_EQ(FEventos.Linhas.back(), "Erro ao baixar arquivos: A assinatura de " + nome +
                                              " não confere; o arquivo foi descartado.");
        // Only A.zip is listed, so the refused file left neither its final name nor a temporary
        // one behind.
        EXPECT_EQ(Listar(Pasta()), TLista{"A.zip"});
    }
}

// A good signature proves who made the bytes, not which file they are: another file's bytes
// and signature, or one made for another release or mode, are refused; the comment is signed
// as bytes, so a Latin-1 one is as good as UTF-8.
TEST_F(BaixarArquivosMarcadosTest, AssinaturaPrecisaNomearAVersaoEOArquivo) {
    const TAssinante assinante;
    const fs::path copia = FRaiz.Caminho() / "copia";
    const std::string epson = "MZ epson";
    const std::string bematech = "MZ bematech";
    const struct {
        const char* Caso;
        std::string Bytes;
        std::string Comentario;
        std::string Motivo;  // empty: accepted
    } casos[] = {
        {"its own", epson, "tag:drivers.3.0 file:epson.exe", ""},
        {"Latin-1 comment", epson, "tag:drivers.3.0 file:epson.exe impressora t\xe9rmica", ""},
        {"another file's bytes and signature", bematech, "tag:drivers.3.0 file:bematech.exe",
         "feita para outro arquivo"},
        {"replayed from an older release", epson, "tag:drivers.2.0 file:epson.exe",
         "feita para outra versão"},
        {"made for another mode", epson, "tag:sistema.3.0 file:epson.exe",
         "feita para outra versão"},
        {"naming no file", epson, "tag:drivers.3.0", "o comentário confiável não nomeia o arquivo"},
    };
    // remove_all makes each case start from an empty folder. /epson.exe is republished with the
    // case's bytes, so the signature always matches what is served.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        fs::remove_all(Pasta());
        FEventos.Linhas.clear();
        std::ofstream(copia, std::ios::binary) << caso.Bytes;
        FServico.PublicarArquivo("/epson.exe", caso.Bytes);
        FServico.PublicarArquivo("/epson.exe.minisig", assinante.Assinar(copia, caso.Comentario));
        // The asset asks for name epson.exe and tag drivers.3.0. A comment passes only when both
        // its tag and its file match these. The bematech case's bytes and signature are genuine,
        // yet file:bematech.exe does not match.
        TPedidoDosArquivos pedido{
            {{"epson.exe", FServico.Url("/epson.exe"), static_cast<std::int64_t>(caso.Bytes.size()),
              "", FServico.Url("/epson.exe.minisig"), "drivers.3.0"}},
            Pasta(),
            {"Korvane-Teste", 5000ms, 5000ms}};
        pedido.Chaves = {LerChavePublica(assinante.ChavePublica())};
        BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
        if (caso.Motivo.empty()) {
            EXPECT_EQ(FEventos.Linhas.back(), "concluído");
            EXPECT_EQ(Ler(Pasta() / "epson.exe"), epson);
        } else {
            // A specific reason appears in parentheses, unlike the wrong-key and missing-signature
            // messages in the tests above.
            EXPECT_EQ(FEventos.Linhas.back(),
                      "Erro ao baixar arquivos: A assinatura de epson.exe "
                      "não confere (" +
                          caso.Motivo + "); o arquivo foi descartado.");
            EXPECT_EQ(Listar(Pasta()), TLista{});
        }
    }
}

// Another file renamed over the download's temporary name again and again, between its check
// and its rename into place: what lands is the signed file, or the job fails and nothing does.
TEST_F(BaixarArquivosMarcadosTest, RenomeacoesSobreOTemporarioNuncaPoemOutroArquivo) {
    const TAssinante assinante;
    // 200000 bytes keep the download running long enough for the renames to hit its temporary
    // file.
    const std::string bytes(200000, 'e');
    FServico.PublicarArquivo("/epson.exe", bytes);
    Escrever(FRaiz.Caminho() / "copia", bytes);
    FServico.PublicarArquivo(
        "/epson.exe.minisig",
        assinante.Assinar(FRaiz.Caminho() / "copia", "tag:drivers.3.0 file:epson.exe"));
    TPedidoDosArquivos pedido{
        {{"epson.exe", FServico.Url("/epson.exe"), static_cast<std::int64_t>(bytes.size()), "",
          FServico.Url("/epson.exe.minisig"), "drivers.3.0"}},
        Pasta(),
        {"Korvane-Teste", 5000ms, 5000ms}};
    pedido.Chaves = {LerChavePublica(assinante.ChavePublica())};
    fs::create_directories(Pasta());
    // CaminhoTemporarioDe gives the temporary path the download itself uses, so the atacante
    // thread renames onto exactly that name.
    const fs::path temporario = CaminhoTemporarioDe(Pasta() / "epson.exe");
    for (int rodada = 0; rodada < 6; ++rodada) {
        // Removed each round so that every round downloads afresh instead of finding the file
        // already in place.
        fs::remove(Pasta() / "epson.exe");
        FEventos.Linhas.clear();
        std::atomic<bool> parar = false;
        // Until parar is set, keeps writing "MZ hostil" into one of two side files in turn and
        // renaming it over the temporary name, ignoring errors such as the name being busy.
        std::thread atacante([&] {
            for (int i = 0; !parar; ++i) {
                const fs::path copia = FRaiz.Caminho() / ("hostil" + std::to_string(i % 2));
                std::ofstream(copia, std::ios::binary) << "MZ hostil";
                std::error_code ignorado;
                fs::rename(copia, temporario, ignorado);
            }
        });
        BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
        parar = true;
        atacante.join();
        std::error_code erro;
        // Either outcome is allowed. What must hold is that the final name never carries bytes
        // other than the signed ones.
        if (FEventos.Linhas.back() == "concluído") {
            EXPECT_EQ(Ler(Pasta() / "epson.exe"), bytes);
        } else {
            EXPECT_FALSE(fs::exists(Pasta() / "epson.exe", erro)) << FEventos.Linhas.back();
        }
    }
}

TEST_F(BaixarArquivosMarcadosTest, ParaNoPrimeiroQueFalha) {
    const auto pedido = Pedido({{"A.zip", 200}, {"B.zip", 404}, {"C.zip", 200}});
    BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
    EXPECT_EQ(FEventos.Linhas,
              (TLista{"A.zip 1/3", "B.zip 2/3", "Erro ao baixar arquivos: HTTP 404"}));
    EXPECT_EQ(Listar(Pasta()), TLista{"A.zip"});
    EXPECT_EQ(FEventos.Gravados, std::vector<fs::path>{Pasta() / "A.zip"});
    EXPECT_EQ(FServico.ContarPedidos("/C.zip"), 0);
}

// An asset called like another one's old temporary name is just another file.
TEST_F(BaixarArquivosMarcadosTest, ArquivoComNomeDeTemporarioEOutroArquivo) {
    // The second name is the first plus ".part", and each must land with its own bytes rather than
    // be treated as the other's leftover.
    const auto pedido = Pedido({{"drv.exe", 200}, {"drv.exe.part", 200}});
    BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
    EXPECT_EQ(FEventos.Linhas.back(), "concluído");
    EXPECT_EQ(Listar(Pasta()), (TLista{"drv.exe", "drv.exe.part"}));
    EXPECT_EQ(Ler(Pasta() / "drv.exe"), std::string(20000, 'x') + "drv.exe");
    EXPECT_EQ(Ler(Pasta() / "drv.exe.part"), std::string(20000, 'x') + "drv.exe.part");
}

TEST_F(BaixarArquivosMarcadosTest, NomeRepetidoRecusaAVersaoInteira) {
    // "Driver.exe" and "driver.exe" differ only in case. The whole release is refused before any
    // request and before any "n/3" line.
    const auto pedido = Pedido({{"Driver.exe", 200}, {"LEIA.txt", 200}, {"driver.exe", 200}});
    BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
    EXPECT_EQ(FEventos.Linhas, TLista{"Erro ao baixar arquivos: A versão tem mais de um arquivo "
                                      "chamado driver.exe; nenhum arquivo foi baixado."});
    EXPECT_TRUE(FServico.Pedidos().empty());
}

TEST_F(BaixarArquivosMarcadosTest, FrenteQueSaiParaSemAviso) {
    const auto pedido = Pedido({{"A.zip", 200}, {"B.zip", 200}});
    // Returns true for file 1 and false for file 2. B.zip's line is logged, but it is never
    // requested and no final line follows.
    FEventos.AoIniciar = [](std::size_t numero) { return numero < 2; };
    BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
    EXPECT_EQ(FEventos.Linhas, (TLista{"A.zip 1/2", "B.zip 2/2"}));
    EXPECT_EQ(FServico.ContarPedidos("/B.zip"), 0);
}

TEST_F(BaixarArquivosMarcadosTest, CancelarNoMeioInterrompeATransferencia) {
    TServicoReleases::TOpcoesArquivo lento;
    // 1000-byte blocks with 20 ms between them: the 20005-byte body takes about 20 blocks, roughly
    // 400 ms.
    lento.TamanhoDoBloco = 1000;
    lento.AtrasoEntreBlocos = 20ms;
    const auto pedido = Pedido({{"A.zip", 200}, {"B.zip", 200}}, lento);
    TCancelamento cancelamento;
    // Cancels as soon as A.zip's first bytes arrive. Finishing under 300 ms shows the transfer is
    // cut mid-body rather than waiting it out.
    FEventos.AoReceber = [&] { cancelamento.Cancelar(); };

    const auto inicio = std::chrono::steady_clock::now();
    BaixarArquivosMarcados(pedido, FEventos, cancelamento);

    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 300ms);  // the body takes 400 ms
    EXPECT_EQ(FEventos.Linhas,
              (TLista{"A.zip 1/2", "Erro ao baixar arquivos: Transferência cancelada."}));
    // An empty folder shows the partial A.zip was discarded.
    EXPECT_TRUE(Listar(Pasta()).empty());
    EXPECT_EQ(FServico.ContarPedidos("/B.zip"), 0);
}

TEST_F(BaixarArquivosMarcadosTest, QuedaERetomadaAvisandoAFrente) {
    // The connection drops after 5000 bytes, and the ETag with range support lets the download
    // resume. 5000 bytes are shown as "4,9 KB", and 1 de 5 is the first of five tries.
    auto pedido = Pedido({{"A.zip", 200}, {"B.zip", 200}},
                         {.ETag = "\"a\"", .AceitaIntervalos = true, .CortesEm = {5000}});
    pedido.SegundoDaRetomada = 1ms;
    BaixarArquivosMarcados(pedido, FEventos, TCancelamento());
    EXPECT_EQ(FEventos.Linhas,
              (TLista{"A.zip 1/2", "Conexão perdida; retomando com 4,9 KB recebidos (1 de 5)...",
                      "B.zip 2/2", "Conexão perdida; retomando com 4,9 KB recebidos (1 de 5)...",
                      "concluído"}));
    EXPECT_EQ(Ler(Pasta() / "B.zip"), std::string(20000, 'x') + "B.zip");

    // A cancel during the pause ends it at once.
    pedido =
        Pedido({{"C.zip", 200}}, {.ETag = "\"c\"", .AceitaIntervalos = true, .CortesEm = {5000}});
    // With a 10 s pause, finishing under 3 s shows the cancel from AoRetomar wakes the wait at
    // once.
    pedido.SegundoDaRetomada = 10s;
    TCancelamento cancelamento;
    FEventos.Linhas.clear();
    FEventos.AoRetomar = [&] { cancelamento.Cancelar(); };
    const auto inicio = std::chrono::steady_clock::now();
    BaixarArquivosMarcados(pedido, FEventos, cancelamento);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 3s);
    EXPECT_EQ(FEventos.Linhas.back(), "Erro ao baixar arquivos: Transferência cancelada.");
}

}  // namespace
