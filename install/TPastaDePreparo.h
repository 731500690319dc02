#pragma once

#include <filesystem>

// A hidden folder of ours, ".korvane-" and 16 random hex digits, inside the installation
// folder: the package is staged there and the installation's journal kept there. Removed with
// all it holds on destruction, also when the constructor that owns it fails.
class TPastaDePreparo {
public:
    explicit TPastaDePreparo(const std::filesystem::path& pasta);
    ~TPastaDePreparo();
    TPastaDePreparo(const TPastaDePreparo&) = delete;
    TPastaDePreparo& operator=(const TPastaDePreparo&) = delete;

    const std::filesystem::path& Caminho() const { return FCaminho; }

private:
    std::filesystem::path FCaminho;
};

// Whether nome is one TPastaDePreparo makes.
bool EhNomeDePreparo(const std::filesystem::path& nome);
