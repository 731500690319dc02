#include "platform/ScriptDeAtualizacao.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Owns what posix_spawn needs; both are destroyed on every path.
struct TPreparoDoProcesso {
    posix_spawnattr_t Atributos;
    posix_spawn_file_actions_t Acoes;

    TPreparoDoProcesso() {
        posix_spawnattr_init(&Atributos);
        posix_spawn_file_actions_init(&Acoes);
    }
    ~TPreparoDoProcesso() {
        posix_spawn_file_actions_destroy(&Acoes);
        posix_spawnattr_destroy(&Atributos);
    }
    TPreparoDoProcesso(const TPreparoDoProcesso&) = delete;
    TPreparoDoProcesso& operator=(const TPreparoDoProcesso&) = delete;
};

}  // namespace

void IniciarScriptDeAtualizacao(const std::filesystem::path& script) {
    TPreparoDoProcesso preparo;
    // A session of its own, so ending the program or its terminal does not end the swap.
    posix_spawnattr_setflags(&preparo.Atributos, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(&preparo.Acoes, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&preparo.Acoes, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&preparo.Acoes, 2, "/dev/null", O_WRONLY, 0);
    // The new build would otherwise inherit the old program's open files and sockets.
    posix_spawn_file_actions_addclosefrom_np(&preparo.Acoes, 3);

    // The first shell only puts the script in the background and ends, so waiting for it
    // is immediate and leaves no zombie behind. The path travels as "$1", never as shell text.
    const char* argumentos[] = {"/bin/sh", "-c", "/bin/sh \"$1\" &", "sh", script.c_str(), nullptr};
    pid_t processo = 0;
    if (posix_spawn(&processo, "/bin/sh", &preparo.Acoes, &preparo.Atributos,
                    const_cast<char**>(argumentos), environ) == 0) {
        int estado = 0;
        waitpid(processo, &estado, 0);
    }
}
