#pragma once

#include "catalog/TAppMode.h"
#include "net/TCancelamento.h"
#include "net/TErroDoNucleo.h"

#include <chrono>
#include <filesystem>

class TArquivoProprio;

// The installation folder neither existed nor could be created (PastaNaoCriada): its sentence is
// the whole text to show, with no job's prefix.
class TPastaNaoCriada : public TErroDoNucleo {
public:
    using TErroDoNucleo::TErroDoNucleo;
};

// Creates pasta with its missing parents; throws TPastaNaoCriada.
void CriarPastaDeInstalacao(const std::filesystem::path& pasta);

// Puts a downloaded package into pasta: creates the folder (TPastaNaoCriada), checks the
// package (PacoteNaoEncontrado, FormatoNaoSuportado, a bad, unsafe or damaged ZIP, one without
// the mode's main executable: PacoteSemExecutavel) and extracts a ZIP aside before any installed
// file is touched, moves the mode's main executable to its backup name stamped with quando, then
// moves the extracted files into place or copies an ".exe" over the executable. When that last step
// fails everything is put back, and a failure to put back is part of the failure. Other errors are
// TErroDoNucleo, which the front ends word after the installation's prefix.
//
// It holds the folder's lock throughout (PastaEmUso),
// first undoes what an installation killed halfway left there, and keeps a journal on the disk
// from before the first rename, so a kill at any point is undone by the next one. A cancel
// before the first rename stops it with InstalacaoCancelada and the folder as it was.
//
// The package is read through its open handle only (its name gives just the format), so
// nothing put at its name after it was checked is installed.
void InstalarPacote(const std::filesystem::path& pasta, const TArquivoProprio& pacote,
                    TAppMode modo, std::chrono::system_clock::time_point quando,
                    const TCancelamento& cancelamento = TCancelamento());
// The same from the regular file at pacote.
void InstalarPacote(const std::filesystem::path& pasta, const std::filesystem::path& pacote,
                    TAppMode modo, std::chrono::system_clock::time_point quando,
                    const TCancelamento& cancelamento = TCancelamento());
