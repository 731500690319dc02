#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What an installation is about to do to its folder, written into its staging folder and put
// on the disk before the first rename, so that when the process is killed halfway the next
// installation into the folder can put everything back. The staging folder holds the new
// files under "novos" and the replaced ones under "antigos", by their relative paths.
struct TDiarioDaInstalacao {
    struct TItem {
        std::filesystem::path Relativo;
        bool Pasta = false;
        bool CriaPasta = false;  // a folder that did not exist before
    };
    // The main executable and its backup name, when a backup is to be made.
    std::optional<std::pair<std::string, std::string>> Copia;
    std::vector<TItem> Itens;  // folders before what they hold
    // The hidden name an executable package is copied to before its rename.
    std::optional<std::string> Temporario;
};

// Throws DiarioNaoGravado.
void EscreverDiario(const std::filesystem::path& preparo, const TDiarioDaInstalacao& diario);
// Marks it done: from then on the folder is the new one and only the staging goes.
void ConcluirDiario(const std::filesystem::path& preparo);

struct TInstalacoesRecuperadas {
    int Desfeitas = 0;   // the folder went back to what it was before them
    int Concluidas = 0;  // they had finished; only their staging was left
};

// Run under the folder's lock, so every staging folder of ours found there belongs to a
// process that is gone: an unfinished installation is undone (the folder goes back to what it
// was), a finished one only loses its staging, and both staging folders go. Nothing without
// our names is touched.
// A journal naming anything an installation does not write (a path that is absolute, climbs
// with "..", or passes through a link, a backup pair or temporary not of ours) is refused
// before any journal is followed (DiarioRecusado), nothing touched.
// Throws InstalacaoNaoDesfeita and then leaves
// that staging folder for the next try.
TInstalacoesRecuperadas RecuperarInstalacoesInterrompidas(const std::filesystem::path& pasta);
