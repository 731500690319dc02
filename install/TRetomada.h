#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What lets an interrupted download go on: the address asked for and the validator (ETag or
// Last-Modified) its server sent, kept in a small file beside the partial one. Removed on
// destruction unless Preservar() was called.
class TRetomada {
public:
    explicit TRetomada(std::filesystem::path parcial);
    ~TRetomada();
    TRetomada(const TRetomada&) = delete;
    TRetomada& operator=(const TRetomada&) = delete;

    // The validator saved for url, when the partial file has bytes to go on from; from then
    // on PodeContinuar() holds until Gravar says otherwise.
    std::optional<std::string> ValidadorPara(const std::string& url);
    // An empty validator: nothing to resume with, so nothing is kept.
    void Gravar(const std::string& url, const std::string& validador);
    bool PodeContinuar() const { return FPodeContinuar; }
    void Preservar() { FPreservar = true; }

private:
    std::filesystem::path FParcial;
    std::filesystem::path FCaminho;
    bool FPodeContinuar = false;
    bool FPreservar = false;
};
