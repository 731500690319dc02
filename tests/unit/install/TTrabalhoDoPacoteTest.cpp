/*
 * Drives TTrabalhoDoPacote against a local TServicoReleases that publishes each package and, in
 * the signed cases, a .minisig made by TAssinante. A job is built from a TPedidoDoPacote naming
 * the file with its URL and size, the temporary and installation folders, the app mode and
 * connection settings. Baixar fetches and checks the package into the temporary folder, Instalar
 * replaces the mode's executable and keeps a dated backup, and Executar runs both. TGravador turns
 * every event into a line, so each test compares the whole sequence of reports, failures included
 * with their stage number and window prefix. SetUp must run again wherever a case empties the
 * installation folder.
 */
#include "install/Caminhos.h"
#include "install/TTrabalhoDoPacote.h"
#include "install/TravaDaInstalacao.h"
#include "platform/TTravaExclusiva.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TAssinante.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "tests/support/ZipDeTeste.h"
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

// A fixed moment, so the backup name is known: 16 Dec 2026, 09:30:15 local time.
std::chrono::system_clock::time_point Quando() {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 16;
    tm.tm_hour = 9;
    tm.tm_min = 30;
    tm.tm_sec = 15;
    // -1 lets mktime work out daylight saving itself, so the clock reads 09:30:15 local in any
    // zone; tm_mon 11 is December since months count from 0.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Every report as a line, progress as one line per file however many events came.
class TGravador : public TEventosDoPacote {
public:
    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        Linhas.push_back("iniciado " + nome + " " + std::to_string(numero) + "/" +
                         std::to_string(total));
        return Continuar;
    }
    void Progresso(std::int64_t total, std::int64_t lidos) override {
        // Only the event that completes a known total is kept, so the lines do not depend on how
        // the download was chunked; a total of 0 or less never shows.
        if (lidos == total && total > 0) {
            Linhas.push_back("recebido " + std::to_string(lidos));
        }
    }
    // A failure with its stage and as the window words it.
    void Terminou(const TResultadoDoPacote& resultado) override {
        if (!resultado.Falha) {
            Linhas.push_back("instalado");
            Resultado = *resultado.Instalado;
            return;
        }
        // Stages without a window prefix get none; the expected lines show Download as 0 and
        // Instalacao as 2, with the folder failure as stage 1.
        const char* prefixo = resultado.Etapa == TEtapaDoPacote::Download     ? kPrefixoDoDownload
                              : resultado.Etapa == TEtapaDoPacote::Instalacao ? kPrefixoDaInstalacao
                                                                              : "";
        Linhas.push_back("falhou " + std::to_string(static_cast<int>(resultado.Etapa)) + " " +
                         prefixo + TextoDaFalha(*resultado.Falha));
    }

    bool Continuar = true;
    TLista Linhas;
    TPacoteInstalado Resultado;
};

class TTrabalhoDoPacoteTest : public ::testing::Test {
protected:
    // Both executables start with known old texts, so a backup's contents and an untouched folder
    // can be checked; loops call SetUp again after removing the folder.
    void SetUp() override {
        fs::create_directories(Temp());
        fs::create_directories(Pasta());
        Escrever(Pasta() / "Tervalo.exe", "velho");
        Escrever(Pasta() / "Server.exe", "server velho");
    }

    fs::path Temp() const { return FRaiz.Caminho() / "temp"; }
    fs::path Pasta() const { return FRaiz.Caminho() / "Tervalo"; }

    TTrabalhoDoPacote Trabalho(const std::string& nome, const std::string& bytes, TAppMode modo,
                               TServicoReleases::TOpcoesArquivo opcoes = {}) {
        FServico.PublicarArquivo("/" + nome, bytes, opcoes);
        // The declared size is exactly the published bytes' length; tests that need another size
        // or folder copy Pedido() and change it.
        return TTrabalhoDoPacote(
            {{nome, FServico.Url("/" + nome), static_cast<std::int64_t>(bytes.size()), ""},
             Temp(),
             Pasta(),
             modo,
             {"Korvane-Teste", 5000ms, 5000ms}});
    }

    // The package of release tag, signed with comentario by a key the job pins.
    TTrabalhoDoPacote Assinado(const std::string& nome, const std::string& bytes, TAppMode modo,
                               const std::string& tag, const std::string& comentario) {
        TPedidoDoPacote pedido = Trabalho(nome, bytes, modo).Pedido();
        // Assinar signs a file, so the bytes go to one first; comentario becomes the signature's
        // trusted comment, which the job checks.
        Escrever(FRaiz.Caminho() / "assinado", bytes);
        FServico.PublicarArquivo("/" + nome + ".minisig",
                                 FAssinante.Assinar(FRaiz.Caminho() / "assinado", comentario));
        pedido.Arquivo.UrlDaAssinatura = FServico.Url("/" + nome + ".minisig");
        pedido.Arquivo.Tag = tag;
        pedido.Chaves = {LerChavePublica(FAssinante.ChavePublica())};
        return TTrabalhoDoPacote(pedido);
    }

    std::string Zip(const std::vector<TEntradaDeTeste>& entradas) {
        CriarZip(FRaiz.Caminho() / "z.zip", entradas);
        std::string bytes = Ler(FRaiz.Caminho() / "z.zip");
        // The zip is built on disk by CriarZip and removed again, so only its bytes outlive the
        // call.
        fs::remove(FRaiz.Caminho() / "z.zip");
        return bytes;
    }

    TServicoReleases FServico;
    TPastaTemporaria FRaiz;
    TGravador FEventos;
    TAssinante FAssinante;
};

TEST_F(TTrabalhoDoPacoteTest, ModoDoPedidoEscolheOExecutavelSubstituido) {
    const std::string zip = Zip({{"Tervalo.exe", "novo"}});
    // amSistema takes Tervalo.exe out of a ZIP, and amComandas takes a bare executable as
    // Server.exe; each backs up only its own executable, named with the time from Quando().
    const struct {
        TAppMode Modo;
        std::string Arquivo;
        std::string Bytes;
        TLista Pasta;
        std::string Copia;
    } casos[] = {
        {TAppMode::amSistema,
         "Tervalo-1.2.zip",
         zip,
         {"Server.exe", "Tervalo.exe", "Tervalo_20261216_093015.exe"},
         "Tervalo_20261216_093015.exe"},
        {TAppMode::amComandas,
         "Server-2.1.exe",
         "server novo",
         {"Server.exe", "Server_20261216_093015.exe", "Tervalo.exe"},
         "Server_20261216_093015.exe"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Arquivo);
        // SetUp runs again because the previous case removed the folder; FEventos is reset so each
        // case's lines stand alone.
        SetUp();
        const TTrabalhoDoPacote trabalho = Trabalho(caso.Arquivo, caso.Bytes, caso.Modo);
        FEventos = {};
        const auto pacote = trabalho.Baixar(FEventos, TCancelamento());
        ASSERT_TRUE(pacote);
        ASSERT_TRUE(trabalho.Instalar(*pacote, FEventos, Quando()));

        // One file, so 1/1; one recebido line with the full size, then instalado.
        EXPECT_EQ(FEventos.Linhas,
                  (TLista{"iniciado " + caso.Arquivo + " 1/1",
                          "recebido " + std::to_string(caso.Bytes.size()), "instalado"}));
        EXPECT_EQ(Listar(Pasta()), caso.Pasta);
        EXPECT_EQ(FEventos.Resultado.Pasta, Pasta());
        EXPECT_EQ(FEventos.Resultado.Pacote, trabalho.CaminhoDoPacote());
        EXPECT_EQ(FEventos.Resultado.CopiaDeSeguranca, Pasta() / caso.Copia);
        EXPECT_EQ(Ler(Pasta() / caso.Copia),
                  caso.Modo == TAppMode::amSistema ? "velho" : "server velho");
        // The package is kept under Temp, not in the installation folder.
        EXPECT_EQ(trabalho.CaminhoDoPacote().parent_path(), Temp());
        fs::remove_all(Pasta());
    }
}

TEST_F(TTrabalhoDoPacoteTest, SemExecutavelParaSubstituirNaoHaCopia) {
    // Without a Server.exe to replace, no backup is made and the field stays empty instead of
    // naming a missing file.
    fs::remove(Pasta() / "Server.exe");
    const TTrabalhoDoPacote trabalho = Trabalho("Server.exe", "server novo", TAppMode::amComandas);
    ASSERT_TRUE(trabalho.Executar(FEventos, TCancelamento()));
    EXPECT_EQ(FEventos.Resultado.CopiaDeSeguranca, std::nullopt);
    EXPECT_EQ(Listar(Pasta()), (TLista{"Server.exe", "Tervalo.exe"}));
}

TEST_F(TTrabalhoDoPacoteTest, CadaEtapaFalhaComOTextoDaJanela) {
    // Every case serves Rar! bytes: the 404 fails the download (stage 0), a folder under an
    // existing file cannot be created (stage 1), and .rar downloads but its format is not
    // supported (stage 2).
    const struct {
        const char* Nome;
        std::string Arquivo;
        int Status;
        bool PastaImpossivel;
        std::string Falha;
    } casos[] = {
        {"404", "Tervalo-1.2.zip", 404, false, "falhou 0 Erro no download: HTTP 404"},
        {"pasta", "Tervalo-1.2.zip", 200, true, "falhou 1 Não foi possível criar a pasta: "},
        {"formato", "Tervalo-1.2.rar", 200, false,
         "falhou 2 Erro na instalação: Formato de pacote não suportado: .rar"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        FEventos = {};
        TTrabalhoDoPacote trabalho =
            Trabalho(caso.Arquivo, "Rar!", TAppMode::amSistema, {.Status = caso.Status});
        if (caso.PastaImpossivel) {
            TPedidoDoPacote pedido = trabalho.Pedido();
            // Tervalo.exe is a regular file, so no folder can be created beneath it.
            pedido.Pasta = Pasta() / "Tervalo.exe" / "sub";
            trabalho = TTrabalhoDoPacote(pedido);
        }
        EXPECT_FALSE(trabalho.Executar(FEventos, TCancelamento()));
        ASSERT_FALSE(FEventos.Linhas.empty());
        EXPECT_TRUE(FEventos.Linhas.back().starts_with(caso.Falha)) << FEventos.Linhas.back();
        // Whichever stage fails, both old executables stay as they were.
        EXPECT_EQ(Listar(Pasta()), (TLista{"Server.exe", "Tervalo.exe"}));
        EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "velho");
    }
}

// What would fail the installation at the end is said before the package is asked for.
TEST_F(TTrabalhoDoPacoteTest, PastaEEspacoSaoConferidosAntesDoDownload) {
    // 1 << 62 bytes is about 4.6 × 10^18, more than any disk offers; only the first 20 characters
    // of the full-disk text are compared.
    const struct {
        const char* Nome;
        fs::path Pasta;
        std::int64_t Tamanho;
        std::string Falha;
    } casos[] = {
        {"sem espaço", Pasta() / "nova", std::int64_t{1} << 62,
         "falhou 0 Erro no download: " + TextoDaFalha(TCausaDaFalha::DiscoCheio, "").substr(0, 20)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        FEventos = {};
        TPedidoDoPacote pedido = Trabalho("Tervalo-1.2.zip", "zip", TAppMode::amSistema).Pedido();
        pedido.Pasta = caso.Pasta;
        pedido.Arquivo.Size = caso.Tamanho;
        EXPECT_FALSE(TTrabalhoDoPacote(pedido).Executar(FEventos, TCancelamento()));
        EXPECT_TRUE(FEventos.Linhas.back().starts_with(caso.Falha)) << FEventos.Linhas.back();
        // Zero requests shows the check happened before the download.
        EXPECT_EQ(FServico.ContarPedidos("/Tervalo-1.2.zip"), 0);
    }
}

// Two jobs sharing the temporary folder would write one package file at once.
TEST_F(TTrabalhoDoPacoteTest, OutroTrabalhoNoMesmoPacoteFalhaSemBaixar) {
    const TTrabalhoDoPacote trabalho =
        Trabalho("Tervalo-1.2.zip", Zip({{"Tervalo.exe", "novo"}}), TAppMode::amSistema);
    const std::string ocupado = "Outra instalação está em andamento e usa o pacote " +
                                trabalho.CaminhoDoPacote().string() +
                                ". Aguarde o fim dela e tente de novo.";
    {
        // While this lock is held, both Executar and Baixar must fail at the download stage with
        // the busy message and send no request.
        const auto outro = TravarPacote(trabalho.CaminhoDoPacote());
        EXPECT_FALSE(trabalho.Executar(FEventos, TCancelamento()));
        EXPECT_FALSE(trabalho.Baixar(FEventos, TCancelamento()));
    }
    EXPECT_EQ(FEventos.Linhas, (TLista{"falhou 0 Erro no download: " + ocupado,
                                       "falhou 0 Erro no download: " + ocupado}));
    EXPECT_EQ(FServico.ContarPedidos("/Tervalo-1.2.zip"), 0);
    EXPECT_EQ(Listar(Pasta()), (TLista{"Server.exe", "Tervalo.exe"}));

    FEventos = {};
    EXPECT_TRUE(trabalho.Executar(FEventos, TCancelamento()));
    // Once the lock is gone the same job succeeds, and Temp holds only the package, with no file
    // left by the lock.
    EXPECT_EQ(Listar(Temp()), TLista{trabalho.CaminhoDoPacote().filename().string()});
}

TEST_F(TTrabalhoDoPacoteTest, SemQuemOucaOuCanceladoNadaEPedido) {
    const TTrabalhoDoPacote trabalho = Trabalho("Tervalo-1.2.zip", "zip", TAppMode::amSistema);
    FEventos.Continuar = false;
    EXPECT_FALSE(trabalho.Executar(FEventos, TCancelamento()));
    // Refusing the first report ends the job with no failure line.
    EXPECT_EQ(FEventos.Linhas, TLista{"iniciado Tervalo-1.2.zip 1/1"});

    FEventos = {};
    TCancelamento cancelamento;
    cancelamento.Cancelar();
    EXPECT_FALSE(trabalho.Executar(FEventos, cancelamento));
    // A job cancelled before it starts fails at the download stage, and neither a request nor a
    // package file is made.
    EXPECT_EQ(FEventos.Linhas.back(), "falhou 0 Erro no download: Transferência cancelada.");
    EXPECT_EQ(FServico.ContarPedidos("/Tervalo-1.2.zip"), 0);
    EXPECT_FALSE(fs::exists(trabalho.CaminhoDoPacote()));
}

// What was checked is what is installed: a package renamed over the checked one's name between
// the download and the installation (the window installs later, on its own thread) is never
// read; the installation reads the file the checks read, through the same handle.
TEST_F(TTrabalhoDoPacoteTest, PacoteTrocadoDepoisDaConferenciaNaoEInstalado) {
    const struct {
        TAppMode Modo;
        std::string Arquivo;
        std::string Bytes;
        std::string Hostil;
        std::string Executavel;
        std::string Esperado;
    } casos[] = {
        {TAppMode::amSistema, "Tervalo-2.0.zip", Zip({{"Tervalo.exe", "novo"}}),
         Zip({{"Tervalo.exe", "malicioso"}}), "Tervalo.exe", "novo"},
        {TAppMode::amComandas, "Server-2.0.exe", "server novo", "server malicioso", "Server.exe",
         "server novo"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Arquivo);
        SetUp();
        // The signature's comment names the job's tag and this file, so Baixar accepts the
        // download.
        const TTrabalhoDoPacote trabalho =
            Assinado(caso.Arquivo, caso.Bytes, caso.Modo, "sistema.2.0",
                     "tag:sistema.2.0 file:" + caso.Arquivo);
        const auto pacote = trabalho.Baixar(FEventos, TCancelamento());
        ASSERT_TRUE(pacote) << FEventos.Linhas.back();
        // The replacement is written under another name and renamed, so the package's name is
        // swapped in one step to a different file.
        Escrever(Temp() / "hostil", caso.Hostil);
        fs::rename(Temp() / "hostil", trabalho.CaminhoDoPacote());

        ASSERT_TRUE(trabalho.Instalar(*pacote, FEventos, Quando())) << FEventos.Linhas.back();
        EXPECT_EQ(Ler(Pasta() / caso.Executavel), caso.Esperado);
    }
}

// Another ZIP renamed over the package's name again and again, all through the job: the
// installed executable is the signed one, or the job fails and the old one stays.
TEST_F(TTrabalhoDoPacoteTest, RenomeacoesSemPararNuncaInstalamOPacoteSemAssinatura) {
    const TTrabalhoDoPacote trabalho =
        Assinado("Tervalo-2.0.zip", Zip({{"Tervalo.exe", "novo"}}), TAppMode::amSistema,
                 "sistema.2.0", "tag:sistema.2.0 file:Tervalo-2.0.zip");
    const std::string hostil = Zip({{"Tervalo.exe", "malicioso"}});
    int instalados = 0;
    for (int rodada = 0; rodada < 6; ++rodada) {
        fs::remove_all(Pasta());
        SetUp();
        // parar is atomic because the renaming thread reads it while the test thread sets it.
        std::atomic<bool> parar = false;
        std::thread atacante([&] {
            for (int i = 0; !parar; ++i) {
                const fs::path copia = Temp() / ("hostil" + std::to_string(i % 2));
                // The temporary ofstream is closed at the end of this statement, so the copy is
                // complete before it is renamed.
                std::ofstream(copia, std::ios::binary) << hostil;
                std::error_code ignorado;
                // Errors are ignored so a failed rename just leads to the next try.
                fs::rename(copia, trabalho.CaminhoDoPacote(), ignorado);
            }
        });
        const bool instalado = trabalho.Executar(FEventos, TCancelamento());
        parar = true;
        atacante.join();
        instalados += instalado ? 1 : 0;
        // Either outcome is allowed in a round, but a success must have installed the signed novo
        // and a failure must leave velho.
        EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), instalado ? "novo" : "velho");
    }
    // At least one of the six rounds must succeed, or the test would pass by never installing.
    EXPECT_GT(instalados, 0) << "the race never let the job through";
}

// With keys pinned a package's signature must name its release and its file: an old package
// republished under a newer tag, a drivers installer published as a system release, or a
// signature that names neither, is refused before it takes the package's name.
TEST_F(TTrabalhoDoPacoteTest, AssinaturaDoPacoteNomeiaAVersaoEOArquivo) {
    const std::string zip = Zip({{"Tervalo.exe", "novo"}});
    // Every job pins tag sistema.9.9; only the comment changes, in the form tag:<tag> file:<name>,
    // and an empty Motivo means the package must install.
    const struct {
        const char* Caso;
        std::string Arquivo;
        std::string Comentario;
        std::string Motivo;  // empty: installed
    } casos[] = {
        {"its own", "Tervalo-9.9.zip", "tag:sistema.9.9 file:Tervalo-9.9.zip", ""},
        {"replayed from sistema.1.0", "Tervalo-9.9.zip", "tag:sistema.1.0 file:Tervalo-9.9.zip",
         "feita para outra versão"},
        {"a drivers installer as the system's executable", "Tervalo-9.9.exe",
         "tag:drivers.3.0 file:Tervalo-9.9.exe", "feita para outra versão"},
        {"another file's", "Tervalo-9.9.zip", "tag:sistema.9.9 file:Tervalo-1.0.zip",
         "feita para outro arquivo"},
        {"no tag", "Tervalo-9.9.zip", "file:Tervalo-9.9.zip",
         "o comentário confiável não nomeia a versão"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // Temp is emptied so a package refused or installed in the previous case cannot affect
        // this one.
        fs::remove_all(Temp());
        SetUp();
        FEventos = {};
        const TTrabalhoDoPacote trabalho =
            Assinado(caso.Arquivo, caso.Arquivo.ends_with(".exe") ? "MZ driver" : zip,
                     TAppMode::amSistema, "sistema.9.9", caso.Comentario);
        const bool instalado = trabalho.Executar(FEventos, TCancelamento());
        if (caso.Motivo.empty()) {
            EXPECT_TRUE(instalado) << FEventos.Linhas.back();
            EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "novo");
        } else {
            EXPECT_FALSE(instalado);
            EXPECT_EQ(FEventos.Linhas.back(), "falhou 0 Erro no download: A assinatura de " +
                                                  caso.Arquivo + " não confere (" + caso.Motivo +
                                                  "); o arquivo foi descartado.");
            EXPECT_EQ(Ler(Pasta() / "Tervalo.exe"), "velho");
            // A refused package is deleted, not left under the package's name.
            EXPECT_FALSE(fs::exists(trabalho.CaminhoDoPacote()));
        }
        fs::remove_all(Pasta());
    }
}

}  // namespace
