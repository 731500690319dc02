#pragma once

#include "catalog/TAppMode.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

// The installation folder neither existed nor could be created. Its message is the whole
// text to show: "Não foi possível criar a pasta: " and the folder.
class TPastaNaoCriada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates pasta with its missing parents; throws TPastaNaoCriada.
void CriarPastaDeInstalacao(const std::filesystem::path& pasta);

// Puts a downloaded package into pasta: creates the folder (TPastaNaoCriada), checks the
// package ("Arquivo baixado não encontrado.", "Formato de pacote não suportado: .rar", a bad
// or unsafe ZIP) before anything is touched, moves the mode's main executable to its backup
// name stamped with quando, then extracts a ".zip" or copies an ".exe" over the executable.
// When that last step fails the backup is moved back. Other errors are std::runtime_error
// with the bare text the window shows after "Erro na instalação: ".
void InstalarPacote(const std::filesystem::path& pasta, const std::filesystem::path& pacote,
                    TAppMode modo, std::chrono::system_clock::time_point quando);
