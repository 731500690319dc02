/*
 * Checks that every failure cause the network and file code can report reaches the user as that
 * cause's own sentence, with the technical detail in parentheses after it. The first test stages
 * real faults against local TServicoReleases instances and a TPortaFechada. It runs each one
 * through THttpClient and hands the caught message to EsperarTexto. Disk faults come from writing
 * to /dev/full and from real std::filesystem error codes passed to FalhaDoSistema. Causes loopback
 * cannot stage go straight to CausaDoCurl. The last test walks the cause enum to check that each
 * sentence is distinct and ends with a period.
 */
#include "net/TCausaDaFalha.h"
#include "net/THttpClient.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TFalha = TServicoReleases::TFalha;

// The user reads the cause's sentence first; support gets the detail in parentheses.
void EsperarTexto(const std::string& mensagem, TCausaDaFalha causa) {
    // TextoDaFalha with an empty detail is used here as the bare sentence. The ASSERT matters
    // because an empty sentence would make the prefix check below pass for any message that starts
    // with " (".
    const std::string frase = TextoDaFalha(causa, "");
    ASSERT_FALSE(frase.empty());
    EXPECT_TRUE(mensagem.starts_with(frase + " (")) << mensagem;
    EXPECT_TRUE(mensagem.ends_with(")")) << mensagem;
}

// A port on loopback that is bound but not listening: connecting to it is refused.
class TPortaFechada {
public:
    // The zero-filled sin_port asks the kernel for any free port, which getsockname then reads
    // back. The socket is bound but never listened on, so the port stays reserved for this object
    // and a connect to it is refused instead of reaching another process.
    TPortaFechada() : FSocket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        // A failed socket() leaves FSocket at -1, and the short-circuit skips bind, so this one
        // check covers socket, bind and getsockname.
        if (FSocket < 0 || bind(FSocket, reinterpret_cast<sockaddr*>(&endereco), tamanho) != 0 ||
            getsockname(FSocket, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
            throw std::runtime_error("sem porta de teste");
        }
        // sin_port is in network byte order; ntohs turns it into the number the URL needs.
        FPorta = ntohs(endereco.sin_port);
    }
    // Closing releases the port; copying is deleted so only one object ever closes this
    // descriptor.
    ~TPortaFechada() { close(FSocket); }
    TPortaFechada(const TPortaFechada&) = delete;
    TPortaFechada& operator=(const TPortaFechada&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(FPorta) + "/"; }

private:
    int FSocket;
    int FPorta = 0;
};

TEST(CausasDaFalha, CadaFalhaDoServicoLocalEmPortugues) {
    TServicoReleases servico;
    TServicoReleases seguro(TServicoReleases::TProtocolo::Https);
    const TPortaFechada fechada;
    const TPastaTemporaria pasta;
    std::ofstream(pasta.Caminho() / "local.txt") << "local";

    servico.PublicarArquivo("/a", "a");
    seguro.PublicarArquivo("/a", "a");
    servico.PublicarArquivo("/corte", std::string(64 * 1024, 'x'), {.Falha = TFalha::CortarNoMeio});
    servico.PublicarArquivo("/trava", "x", {.Falha = TFalha::TravarAntesDosCabecalhos});
    // Six hops, /volta/0 through /volta/6, one more than the client follows (see
    // SegueCincoRedirecionamentosENaoUmSexto), so /volta/0 ends in RedirecionamentosDemais.
    // /volta/6 is never published because it is never reached.
    for (int i = 0; i < 6; ++i) {
        servico.Redirecionar("/volta/" + std::to_string(i),
                             servico.Url("/volta/" + std::to_string(i + 1)));
    }
    // An https URL on the plain HTTP service's port makes the TLS handshake meet a server that
    // does not speak TLS, which is FalhaTls, unlike seguro's real but untrusted certificate.
    const std::string httpsNaPortaHttp = "https://127.0.0.1:" + std::to_string(servico.Porta());

    const struct {
        std::string Url;
        TCausaDaFalha Causa;
    } casos[] = {
        {fechada.Url(), TCausaDaFalha::ConexaoRecusada},
        {seguro.Url("/a"), TCausaDaFalha::CertificadoNaoConfiavel},
        {httpsNaPortaHttp + "/a", TCausaDaFalha::FalhaTls},
        {servico.Url("/corte"), TCausaDaFalha::ConexaoInterrompida},
        {servico.Url("/trava"), TCausaDaFalha::TempoDeResposta},
        {servico.Url("/volta/0"), TCausaDaFalha::RedirecionamentosDemais},
        {"file://" + (pasta.Caminho() / "local.txt").string(), TCausaDaFalha::EnderecoNaoSuportado},
        {"http://127.0.0.1:99999/", TCausaDaFalha::EnderecoInvalido},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Url);
        // Each case gets a fresh client with a 2000 ms connect and 1000 ms response timeout, so
        // the stalled /trava case fails after about a second instead of holding the loop.
        THttpClient client(THttpConfig{"Korvane-Teste", 2000ms, 1000ms});
        std::ostringstream destino;
        EsperarTexto(ErroDe([&] { client.GetParaArquivo(caso.Url, destino); }), caso.Causa);
    }
}

TEST(CausasDaFalha, DiscoCheioDuranteODownload) {
    TServicoReleases servico;
    servico.PublicarArquivo("/grande", std::string(256 * 1024, 'x'));
    THttpClient client(THttpConfig{"Korvane-Teste", 5000ms, 5000ms});
    // /dev/full opens normally but every write to it fails with ENOSPC, so the disk-full path is
    // hit without filling a real disk.
    std::ofstream cheio("/dev/full", std::ios::binary);
    ASSERT_TRUE(cheio);
    const std::string erro = ErroDe([&] { client.GetParaArquivo(servico.Url("/grande"), cheio); });
    EsperarTexto(erro, TCausaDaFalha::DiscoCheio);
    // The parenthesised detail must include the numeric errno value of ENOSPC.
    EXPECT_NE(erro.find(std::to_string(ENOSPC)), std::string::npos) << erro;
}

// What std::filesystem reports for faults the disk really produces.
TEST(CausasDaFalha, FalhasReaisDoSistemaDeArquivos) {
    const TPastaTemporaria pasta;
    const auto origem = pasta.Caminho() / "origem.bin";
    std::ofstream(origem) << "bytes";

    // A running program cannot be overwritten on Linux, as a running Tervalo.exe on Windows.
    const auto programa = pasta.Caminho() / "programa";
    // A private copy of sleep is run, so the overwrite below targets the test's own file in the
    // temporary folder and not a system binary.
    std::filesystem::copy_file("/bin/sleep", programa);
    // The pipe closes on exec, so reading its end tells when the program is running.
    int canal[2];
    // O_CLOEXEC is inherited by the child's copies, so a successful execl closes the child's write
    // end.
    ASSERT_EQ(pipe2(canal, O_CLOEXEC), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        execl(programa.c_str(), "programa", "30", static_cast<char*>(nullptr));
        // _exit skips the parent's atexit handlers and stream flushing in the child if exec fails.
        // The pipe still closes on exit, so the parent's read does not hang.
        _exit(127);
    }
    // The parent must drop its own write end, or read would never see end-of-file.
    close(canal[1]);
    char nada;
    // read returns 0 only after every write end is closed, which happens once the child has exec'd
    // (or died). The copy below then meets a running executable.
    EXPECT_EQ(read(canal[0], &nada, 1), 0);
    close(canal[0]);
    std::error_code emUso;
    // Overwriting a file that is being executed fails on Linux with ETXTBSY. The error_code
    // overload records it in emUso instead of throwing.
    std::filesystem::copy_file(origem, programa, std::filesystem::copy_options::overwrite_existing,
                               emUso);
    // SIGKILL ends the 30 s sleep at once, and waitpid reaps the child so no zombie outlives the
    // test.
    kill(filho, SIGKILL);
    waitpid(filho, nullptr, 0);

    std::error_code semPasta;
    // Copying into a folder that does not exist fails without creating it.
    std::filesystem::copy_file(origem, pasta.Caminho() / "nao-existe" / "x", semPasta);
    // Not even root may create files in sysfs (read-only in some containers: also denied).
    std::error_code negado;
    std::filesystem::copy_file(origem, "/sys/korvane-teste", negado);

    const struct {
        const char* Nome;
        std::error_code Erro;
        TCausaDaFalha Causa;
    } casos[] = {
        {"em uso", emUso, TCausaDaFalha::ArquivoEmUso},
        {"pasta que falta", semPasta, TCausaDaFalha::CaminhoNaoEncontrado},
        {"acesso negado", negado, TCausaDaFalha::PermissaoNegada},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // A copy that unexpectedly succeeded leaves an empty error_code, which would say nothing
        // about the mapping, so that case stops here.
        ASSERT_TRUE(caso.Erro);
        EsperarTexto(TextoDaFalha(FalhaDoSistema(caso.Erro)), caso.Causa);
    }
}

// Causes loopback cannot stage: no route, no DNS, a proxy that asks for a password, a slow
// connect. They come from curl's code plus what it tells about the socket and the proxy.
TEST(CausasDaFalha, CausasQueOLoopbackNaoProduz) {
    // Each row holds a curl code, the OS errno curl saw on the socket and the HTTP status the
    // proxy answered, with 0 where none applies.
    const struct {
        CURLcode Codigo;
        long ErroDoSistema;
        long RespostaDoProxy;
        TCausaDaFalha Causa;
    } casos[] = {
        {CURLE_COULDNT_CONNECT, ENETUNREACH, 0, TCausaDaFalha::SemConexao},
        {CURLE_COULDNT_CONNECT, EHOSTUNREACH, 0, TCausaDaFalha::SemConexao},
        {CURLE_COULDNT_RESOLVE_HOST, 0, 0, TCausaDaFalha::NomeNaoEncontrado},
        {CURLE_COULDNT_RESOLVE_PROXY, 0, 0, TCausaDaFalha::ProxyNaoEncontrado},
        {CURLE_OPERATION_TIMEDOUT, 0, 0, TCausaDaFalha::TempoDeConexao},
        {CURLE_RECV_ERROR, 0, 407, TCausaDaFalha::ProxyExigeAutenticacao},
        {CURLE_PROXY, 0, 0, TCausaDaFalha::FalhaNoProxy},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Codigo);
        // ENETUNREACH and EHOSTUNREACH both map to SemConexao. A 407 from the proxy turns a plain
        // receive error into ProxyExigeAutenticacao.
        EXPECT_EQ(CausaDoCurl(caso.Codigo, caso.ErroDoSistema, caso.RespostaDoProxy), caso.Causa);
    }
}

TEST(CausasDaFalha, CadaCausaTemSuaFrase) {
    std::vector<std::string> frases;
    // Walks the enum by integer value from 0 through OutraFalhaDeArquivo, so it relies on the
    // causes being numbered contiguously with that one last.
    for (int i = 0; i <= static_cast<int>(TCausaDaFalha::OutraFalhaDeArquivo); ++i) {
        const std::string frase = TextoDaFalha(static_cast<TCausaDaFalha>(i), "");
        EXPECT_TRUE(frase.ends_with(".")) << i << ": " << frase;
        // Each sentence is counted among the earlier ones before it is added, so any two causes
        // sharing a sentence fail here.
        EXPECT_EQ(std::count(frases.begin(), frases.end(), frase), 0) << frase;
        frases.push_back(frase);
    }
}

}  // namespace
