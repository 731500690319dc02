/*
 * Controls processes on POSIX. A program is spawned in its own session, with /dev/null as its
 * standard streams and no other inherited descriptors. Its end is then polled every 50 ms.
 * Encerrado judges any process by kill and its /proc state, since a zombie still answers kill.
 * Terminou reaps a child through waitpid and remembers the result in TEstado.
 */
#include "platform/Processo.h"

#include "net/TErroDoNucleo.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPasso = std::chrono::milliseconds(50);

// Ended, or ended and not yet collected by its parent.
bool Encerrado(long id) {
    // Signal 0 only checks that the process exists. ESRCH means there is none, while EPERM means
    // it exists but belongs to someone else.
    if (kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH) {
        return true;
    }
    std::ifstream estado("/proc/" + std::to_string(id) + "/stat");
    std::string linha;
    std::getline(estado, linha);
    // The state letter follows the last ')', since the name in parentheses may itself hold ')' or
    // spaces; for example, "12 (a) b) Z" gives 'Z'. An unreadable file leaves the line empty,
    // which counts as still running.
    const auto fim = linha.rfind(')');
    return fim != linha.npos && linha.size() > fim + 2 && linha[fim + 2] == 'Z';
}

}  // namespace

long IdDoProcessoAtual() {
    return static_cast<long>(getpid());
}

bool EsperarFimDoProcesso(long id, std::chrono::milliseconds prazo) {
    const auto limite = std::chrono::steady_clock::now() + prazo;
    while (!Encerrado(id)) {
        if (std::chrono::steady_clock::now() >= limite) {
            return false;
        }
        std::this_thread::sleep_for(kPasso);
    }
    return true;
}

struct TProcessoIniciado::TEstado {
    pid_t Id = 0;
    bool Terminou = false;
};

TProcessoIniciado::TProcessoIniciado(const std::filesystem::path& programa,
                                     const std::vector<std::string>& argumentos)
    : FEstado(std::make_unique<TEstado>()) {
    posix_spawnattr_t atributos;
    posix_spawn_file_actions_t acoes;
    posix_spawnattr_init(&atributos);
    posix_spawn_file_actions_init(&acoes);
    // A session of its own, so ending the program or its terminal does not end it.
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(&acoes, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    // Closes every descriptor from 3 upward in the child, so it inherits none of this process's
    // files or sockets.
    posix_spawn_file_actions_addclosefrom_np(&acoes, 3);
    // argv[0] is the program path itself. The pointers borrow strings that outlive the spawn call.
    std::vector<char*> argv{const_cast<char*>(programa.c_str())};
    for (const std::string& argumento : argumentos) {
        argv.push_back(const_cast<char*>(argumento.c_str()));
    }
    argv.push_back(nullptr);
    const int erro =
        posix_spawn(&FEstado->Id, programa.c_str(), &acoes, &atributos, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    posix_spawnattr_destroy(&atributos);
    if (erro != 0) {
        throw TErroDoNucleo(TCodigoDaFalha::ProgramaNaoIniciado, {programa.string()});
    }
}

TProcessoIniciado::~TProcessoIniciado() = default;

long TProcessoIniciado::Id() const {
    return static_cast<long>(FEstado->Id);
}

bool TProcessoIniciado::Terminou(std::chrono::milliseconds espera) {
    const auto limite = std::chrono::steady_clock::now() + espera;
    while (!FEstado->Terminou) {
        int estado = 0;
        const pid_t resultado = waitpid(FEstado->Id, &estado, WNOHANG);
        // ECHILD means there is no such child left to wait for, which is taken as ended.
        FEstado->Terminou = resultado == FEstado->Id || (resultado < 0 && errno == ECHILD);
        if (FEstado->Terminou || std::chrono::steady_clock::now() >= limite) {
            break;
        }
        std::this_thread::sleep_for(kPasso);
    }
    return FEstado->Terminou;
}

void TProcessoIniciado::Encerrar() {
    if (!Terminou(std::chrono::milliseconds(0))) {
        kill(FEstado->Id, SIGKILL);
        int estado = 0;
        // Waiting after SIGKILL reaps the child, so no zombie is left behind.
        waitpid(FEstado->Id, &estado, 0);
        FEstado->Terminou = true;
    }
}
