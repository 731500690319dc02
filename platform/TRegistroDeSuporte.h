#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// One action as support needs to read it afterwards. Only these fields are written: never a
// request's headers, so never the API token.
struct TEntradaDoRegistro {
    std::string Acao{};    // "instalar", "baixar", "restaurar", "atualizar", "recuperar"
    std::string Origem{};  // the front end: "janela" or "cli"
    std::string Modo{};
    std::string Tag{};
    std::string Arquivo{};
    std::string Pasta{};  // full paths, so support reads where without asking
    std::string CopiaDeSeguranca{};
    std::string Resultado{};  // "ok" or the failure text the user read
    // The file versions of the executable an installation replaced and of the one it left;
    // written only when known, so lines without them read as before.
    std::string VersaoSubstituida{};
    std::string VersaoInstalada{};
};

// korvane.log in its folder, one line per action, kept small: past the limit it becomes
// korvane.log.1 (replacing the older one) and a new file starts; writers rotate it one at a
// time. A log that cannot be written, or anything but a regular file at its name, is given up
// quietly; it must never stop the action it records.
class TRegistroDeSuporte {
public:
    static constexpr std::uintmax_t kLimite = 1024 * 1024;
    // Bytes of a field kept before it is cut (marked with a final …), so one line stays a few KB.
    static constexpr std::size_t kTamanhoDoCampo = 1024;

    // An empty folder: nothing is written.
    explicit TRegistroDeSuporte(std::filesystem::path pasta, std::uintmax_t limite = kLimite);

    void Registrar(const TEntradaDoRegistro& entrada, std::chrono::system_clock::time_point quando =
                                                          std::chrono::system_clock::now()) const;

    std::filesystem::path Arquivo() const { return FPasta / "korvane.log"; }

private:
    // False when the log cannot be rotated safely.
    bool Rotacionar(std::uintmax_t acrescimo) const;

    std::filesystem::path FPasta;
    std::uintmax_t FLimite;
};

// caminho as the log names it: full, UTF-8; as given when the working folder is unknown.
std::string CaminhoNoRegistro(const std::filesystem::path& caminho);

// The line Registrar appends, newline included: the UTC time, then each field as
// nome="valor", cut to kTamanhoDoCampo bytes, with quotes, backslashes and C0 controls
// escaped (\", \\, \x0a) and C1 controls, U+2028/U+2029 and the bidirectional controls
// U+202A–U+202E, U+2066–U+2069 as \u0085, \u202e…, so one entry is one line, read as
// written, whatever a tag or a message holds.
std::string LinhaDoRegistro(const TEntradaDoRegistro& entrada,
                            std::chrono::system_clock::time_point quando);
