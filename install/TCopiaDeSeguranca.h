#pragma once

#include "catalog/TAppMode.h"
#include "net/TFalha.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

struct TExecutavelPrincipal {
    std::string Nome;     // e.g. "Tervalo.exe"
    std::string Prefixo;  // of its backup name, e.g. "Tervalo_"
};

// The executable a package replaces; none in the modes that only download files.
std::optional<TExecutavelPrincipal> ExecutavelDoModo(TAppMode modo);

// Prefixo, the local time as yyyymmdd_hhnnss, ".exe": "Tervalo_20261216_093015.exe".
std::string NomeDaCopiaDeSeguranca(const TExecutavelPrincipal& executavel,
                                   std::chrono::system_clock::time_point quando);

// Moves principal to copia when principal exists; Devolver() moves it back after a failed
// installation. Destroyed with neither Manter() nor Devolver() called, it moves it back too.
class TCopiaDeSeguranca {
public:
    // Throws CopiaJaExistente when copia is taken (a plain rename would replace it), or the
    // system's failure when the rename fails.
    TCopiaDeSeguranca(std::filesystem::path principal, std::filesystem::path copia);
    ~TCopiaDeSeguranca();
    TCopiaDeSeguranca(const TCopiaDeSeguranca&) = delete;
    TCopiaDeSeguranca& operator=(const TCopiaDeSeguranca&) = delete;

    // Whether the constructor will move principal (it exists); throws as the constructor does
    // when copia is taken. Asked before the installation's journal is written.
    static bool Prevista(const std::filesystem::path& principal,
                         const std::filesystem::path& copia);

    void Manter() { FDevolver = false; }

    // Puts the old executable back over whatever is at its name. Throws falha followed by
    // what went wrong (ExecutavelNaoRestaurado) when it cannot, so a lost executable is never
    // reported as a plain failure.
    void Devolver(const TFalha& falha);

private:
    std::filesystem::path FPrincipal;
    std::filesystem::path FCopia;
    bool FDevolver = false;  // a backup was made and is still to be moved back
};
