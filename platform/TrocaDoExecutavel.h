#pragma once

#include <chrono>
#include <filesystem>

// The old build, run by the swap script, swaps in the new one; the new build confirms with a
// file once its window is up; a restored old build says the update was undone.
inline constexpr const char* kArgumentoDaTroca = "--trocar-executavel";
inline constexpr const char* kArgumentoDeConfirmacao = "--confirmar-atualizacao";
inline constexpr const char* kArgumentoDeAtualizacaoDesfeita = "--atualizacao-desfeita";

// Beside exe: the running program renamed aside while the new build proves itself, and the
// file by which the new build confirms.
std::filesystem::path CaminhoDaVersaoAnterior(const std::filesystem::path& exe);
std::filesystem::path CaminhoDaConfirmacao(const std::filesystem::path& exe);

struct TPrazosDaTroca {
    std::chrono::milliseconds FimDoPrograma{60000};
    std::chrono::milliseconds Confirmacao{30000};
};

enum class TResultadoDaTroca {
    Concluida,  // the new build runs as exe and confirmed; exe's .old is left for the script
    Desfeita,   // the old build is exe again and was started to say so
    NaoFeita,   // the program did not end, or nothing new was there: nothing changed
};

// Waits for the process idDoPrograma to end, renames exe aside, puts its ".new" in its place
// and starts it with kArgumentoDeConfirmacao. Without its confirmation within the time, the
// new build is ended if it still runs and removed, the old build is put back and started
// with kArgumentoDeAtualizacaoDesfeita. Never throws.
TResultadoDaTroca TrocarExecutavel(const std::filesystem::path& exe, long idDoPrograma,
                                   const TPrazosDaTroca& prazos = {});

// Writes the confirmation beside exe, the running new build.
void ConfirmarAtualizacao(const std::filesystem::path& exe);
