#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

// The old build, run by the swap script, swaps in the new one; the new build confirms with a
// file once its window is up; a restored old build says the update was undone, a kept one why
// nothing was swapped.
inline constexpr const char* kArgumentoDaTroca = "--trocar-executavel";
inline constexpr const char* kArgumentoDeConfirmacao = "--confirmar-atualizacao";
inline constexpr const char* kArgumentoDeAtualizacaoDesfeita = "--atualizacao-desfeita";
inline constexpr const char* kArgumentoDeBuildNaoConferida = "--atualizacao-nao-conferida";
inline constexpr const char* kArgumentoDeConfirmacaoPresa = "--confirmacao-presa";

// Beside exe: the running program renamed aside while the new build proves itself, and the
// file by which the new build confirms.
std::filesystem::path CaminhoDaVersaoAnterior(const std::filesystem::path& exe);
std::filesystem::path CaminhoDaConfirmacao(const std::filesystem::path& exe);
// Beside the new build nova: the signature it was downloaded with, kept for the swap's check.
std::filesystem::path CaminhoDaAssinaturaDaBuildNova(const std::filesystem::path& nova);

struct TPrazosDaTroca {
    std::chrono::milliseconds FimDoPrograma{60000};
    std::chrono::milliseconds Confirmacao{30000};
};

// Whether the new build at this path may be run; empty: any may.
using TConferenciaDaBuildNova = std::function<bool(const std::filesystem::path& nova)>;

enum class TResultadoDaTroca {
    Concluida,  // the new build runs as exe and confirmed; exe's .old is left for the script
    Desfeita,   // the old build is exe again and was started to say so
    Recusada,   // the new build failed its check, or an old confirmation could not be removed:
                // the new build was never run, and the old one, untouched, was started to say so
    NaoFeita,   // the program did not end, or nothing new was there: nothing changed
};

// Waits for the process idDoPrograma to end, checks exe's ".new" with conferir, renames exe
// aside, puts the new build in its place and starts it with kArgumentoDeConfirmacao. Only a
// regular file at the confirmation's name, made after the swap began and holding that very
// process's id, confirms it. Without it within the time, the new build is ended if it still
// runs and removed, the old build is put back and started with kArgumentoDeAtualizacaoDesfeita.
// Never throws.
TResultadoDaTroca TrocarExecutavel(const std::filesystem::path& exe, long idDoPrograma,
                                   const TPrazosDaTroca& prazos = {},
                                   const TConferenciaDaBuildNova& conferir = {});

// Writes the confirmation beside exe, the running new build, as a new file holding this
// process's id; where the name is taken already, none is written. Never throws.
void ConfirmarAtualizacao(const std::filesystem::path& exe);
