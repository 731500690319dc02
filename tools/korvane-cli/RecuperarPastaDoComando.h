#pragma once

#include <filesystem>

struct TConfiguracao;

// Run first by every command that names a folder: what a killed installation or restore left
// there is finished or undone (RecuperarPastaDeInstalacao), and the one line saying so goes to
// stderr and the support log, as does a refusal. It never stops the command: one that goes on
// to install or restore meets a refused journal again under its own lock and fails on it.
void RecuperarPastaDoComando(const TConfiguracao& config, const std::filesystem::path& pasta);
