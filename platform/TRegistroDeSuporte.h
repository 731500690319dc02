#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

// One action as support needs to read it afterwards. Only these fields are written: never a
// request's headers, so never the API token.
struct TEntradaDoRegistro {
    std::string Acao{};  // "install", "download", "restaurar", "janela: pacote"…
    std::string Modo{};
    std::string Tag{};
    std::string Arquivo{};
    std::string Pasta{};
    std::string CopiaDeSeguranca{};
    std::string Resultado{};  // "ok" or the failure text the user read
};

// korvane.log in its folder, one line per action, kept small: past the limit it becomes
// korvane.log.1 (replacing the older one) and a new file starts. A log that cannot be written
// is given up quietly; it must never stop the action it records.
class TRegistroDeSuporte {
public:
    static constexpr std::uintmax_t kLimite = 1024 * 1024;

    // An empty folder: nothing is written.
    explicit TRegistroDeSuporte(std::filesystem::path pasta, std::uintmax_t limite = kLimite);

    void Registrar(const TEntradaDoRegistro& entrada, std::chrono::system_clock::time_point quando =
                                                          std::chrono::system_clock::now()) const;

    std::filesystem::path Arquivo() const { return FPasta / "korvane.log"; }

private:
    std::filesystem::path FPasta;
    std::uintmax_t FLimite;
};

// The line Registrar appends, newline included: the UTC time, then each field as
// nome="valor" with quotes, backslashes and control characters escaped, so one entry is one
// line whatever a tag or a message holds.
std::string LinhaDoRegistro(const TEntradaDoRegistro& entrada,
                            std::chrono::system_clock::time_point quando);
