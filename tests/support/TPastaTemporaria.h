#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder under the system temp dir, removed with everything in it on destruction.
class TPastaTemporaria {
public:
    explicit TPastaTemporaria(std::string_view prefixo = "korvane-teste");
    ~TPastaTemporaria();
    TPastaTemporaria(const TPastaTemporaria&) = delete;
    TPastaTemporaria& operator=(const TPastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return FCaminho; }

private:
    std::filesystem::path FCaminho;
};
