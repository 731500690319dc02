/*
 * A load test: twenty korvane-cli processes share one shop cache and install the same release
 * through a slow simulated uplink. The test then checks that the service sent the package about
 * once, that at least one process waited, and that the whole run stayed under 40 seconds. TEnlace
 * starts the link script as a child process and learns its port from the first number the script
 * prints. Both the API and the package URL go through that port. Each computer is a separate
 * process with its own TEMP, TMPDIR, state folder and install folder.
 */
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/DigestDeTeste.h"
#include "tests/support/ReleaseJson.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "tests/support/ZipDeTeste.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TRelogio = std::chrono::steady_clock;

// A shop's uplink in front of the service (bench/enlace.py), killed with the test.
class TEnlace {
public:
    // The child's stdout becomes the pipe's write end, and the parent reads the port from the read
    // end.
    TEnlace(int destino, const std::string& opcoes) {
        int tubo[2];
        if (::pipe(tubo) != 0) {
            throw std::runtime_error("pipe");
        }
        FPid = ::fork();
        if (FPid == 0) {
            ::dup2(tubo[1], STDOUT_FILENO);
            ::close(tubo[0]);
            ::close(tubo[1]);
            // exec replaces the shell, so FPid is the link itself and the destructor's SIGTERM
            // reaches it.
            const std::string comando = "exec python3 '" + std::string(KORVANE_ENLACE) + "' " +
                                        std::to_string(destino) + " " + opcoes;
            ::execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(tubo[1]);
        // The parent has already closed its write end, so if the child dies before printing,
        // fscanf sees end of file and fails instead of waiting.
        FSaida = ::fdopen(tubo[0], "r");
        if (FSaida == nullptr || std::fscanf(FSaida, "%d", &FPorta) != 1) {
            throw std::runtime_error("the link did not start");
        }
    }
    // Stops and reaps the link before closing the pipe.
    ~TEnlace() {
        ::kill(FPid, SIGTERM);
        ::waitpid(FPid, nullptr, 0);
        std::fclose(FSaida);
    }
    // Copying is deleted because two objects would kill and wait on the same pid.
    TEnlace(const TEnlace&) = delete;
    TEnlace& operator=(const TEnlace&) = delete;

    std::string Url(const std::string& caminho) const {
        return "http://127.0.0.1:" + std::to_string(FPorta) + caminho;
    }

private:
    pid_t FPid = -1;
    std::FILE* FSaida = nullptr;
    int FPorta = 0;
};

// Bytes that no compression shrinks, so the link carries the package's full size.
std::string BytesAleatorios(std::size_t tamanho) {
    // The fixed seed means every run publishes the same package.
    std::mt19937_64 gerador(33);
    std::string bytes(tamanho, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(gerador());
    }
    return bytes;
}

// Twenty shop computers (processes, each with its own folder and TEMP) install the same
// release at the same moment through one 2 Mbit/s, 300 ms uplink, sharing one cache folder.
TEST(CliLoja, VinteComputadoresBaixamOPacoteUmaVez) {
    constexpr int kComputadores = 20;
    TPastaTemporaria raiz("korvane-loja");
    // 1,000,000 random bytes; at 2 Mbit/s one copy takes about 4 s.
    const std::string executavel = BytesAleatorios(1'000'000);
    CriarZip(raiz.Caminho() / "pacote.zip", {{"Tervalo.exe", executavel}});
    const std::string zip = Ler(raiz.Caminho() / "pacote.zip");

    TServicoReleases servico;
    const TEnlace enlace(servico.Porta(), "--rtt-ms 300 --mbit 2");
    servico.PublicarArquivo("/Tervalo-1.2.zip", zip);
    // The release's package URL names the link, so every download crosses it, while the service
    // counts the bytes it sends.
    servico.DefinirReleases(
        {ReleaseJson("v1.2", "",
                     {{"Tervalo-1.2.zip", enlace.Url("/Tervalo-1.2.zip"),
                       static_cast<std::int64_t>(zip.size()), DigestDe(zip)}})});
    const fs::path cache = raiz.Caminho() / "Servidor da Loja" / "korvane";
    fs::create_directories(cache);

    std::vector<pid_t> processos;
    const auto inicio = TRelogio::now();
    for (int i = 0; i < kComputadores; ++i) {
        const fs::path pc = raiz.Caminho() / ("pc " + std::to_string(i));
        fs::create_directories(pc / "temp");
        fs::create_directories(pc / "Tervalo");
        // exec makes each waited pid the CLI itself, and each CLI's stderr goes to its own file,
        // read after it exits.
        const std::string comando =
            "exec env TEMP='" + (pc / "temp").string() + "' TMPDIR='" + (pc / "temp").string() +
            "' XDG_STATE_HOME='" + (pc / "estado").string() + "' KORVANE_CACHE_DA_LOJA='" +
            cache.string() + "' " + KORVANE_CLI + " install --mode sistema --folder '" +
            (pc / "Tervalo").string() + "' --api-url " + enlace.Url("") + " >/dev/null 2>'" +
            (pc / "stderr.txt").string() + "'";
        // All twenty are started before any is waited on, so their installs overlap.
        const pid_t filho = ::fork();
        if (filho == 0) {
            ::execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        processos.push_back(filho);
    }
    int esperaram = 0;
    for (int i = 0; i < kComputadores; ++i) {
        int estado = 0;
        ::waitpid(processos[static_cast<std::size_t>(i)], &estado, 0);
        const fs::path pc = raiz.Caminho() / ("pc " + std::to_string(i));
        const std::string erros = Ler(pc / "stderr.txt");
        SCOPED_TRACE("pc " + std::to_string(i) + ": " + erros);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        EXPECT_EQ(Ler(pc / "Tervalo" / "Tervalo.exe"), executavel);
        // Counts the processes that reported waiting for another computer's download.
        esperaram += erros.find("Aguardando outro computador da loja baixar Tervalo-1.2.zip...") !=
                     std::string::npos;
    }
    const std::chrono::duration<double> levou = TRelogio::now() - inicio;

    const std::size_t enviados = servico.BytesEnviados("/Tervalo-1.2.zip");
    // If more than 5% above one copy was sent, every computer's log is printed so the failure can
    // be traced.
    if (static_cast<double>(enviados) > 1.05 * static_cast<double>(zip.size())) {
        for (int i = 0; i < kComputadores; ++i) {
            const fs::path pc = raiz.Caminho() / ("pc " + std::to_string(i));
            std::printf("pc %d: %s\n", i, Ler(pc / "estado" / "korvane" / "korvane.log").c_str());
        }
    }
    EXPECT_LE(static_cast<double>(enviados), 1.05 * static_cast<double>(zip.size()))
        << enviados << " bytes sent for a package of " << zip.size();
    // At least one process must have waited instead of downloading the package itself.
    EXPECT_GE(esperaram, 1);
    // One copy over the uplink takes 4 s; twenty would take 80.
    EXPECT_LT(levou.count(), 40.0);
    std::printf("%d computers in %.1f s; the service sent %.2f copies; %d waited\n", kComputadores,
                levou.count(), static_cast<double>(enviados) / static_cast<double>(zip.size()),
                esperaram);
}

}  // namespace
