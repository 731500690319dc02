#pragma once

#include <filesystem>
#include <memory>

class TTravaExclusiva;

// Held for a whole installation into pasta, so a second one cannot move the first one's new
// executable over its backup. Throws PastaEmUso when another holds it.
std::unique_ptr<TTravaExclusiva> TravarPasta(const std::filesystem::path& pasta);
// The same, null when another holds it.
std::unique_ptr<TTravaExclusiva> TentarTravarPasta(const std::filesystem::path& pasta);

// Held from the package's download to the end of its installation: two jobs sharing the
// temporary folder would otherwise write one package file at once. Throws PacoteEmUso.
std::unique_ptr<TTravaExclusiva> TravarPacote(const std::filesystem::path& pacote);
