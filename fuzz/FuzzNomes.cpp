// A name accepted as a file name, or a ZIP path accepted step by step, stays inside its
// folder under both systems' rules.
#include "install/Caminhos.h"
#include "install/NomeDeArquivo.h"
#include "install/PartesDaEntrada.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

void Exigir(bool condicao) {
    if (!condicao) {
        std::abort();
    }
}

// True when ValidarNomeDeArquivo returns; a runtime_error counts as a refusal, and other exception
// types escape to the fuzzer.
bool Aceito(std::string_view nome, bool regrasDoWindows) {
    try {
        ValidarNomeDeArquivo(nome, regrasDoWindows);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Control characters are bytes below 0x20 and DEL (0x7f); the cast keeps bytes above 0x7f from
// reading as negative.
bool TemControle(std::string_view nome) {
    for (const char c : nome) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return true;
        }
    }
    return false;
}

// Checks the promises of an accepted name against both rule sets; the checks under windows need no
// emptiness test, because a Windows-accepted name must also be POSIX-accepted, which the first
// check demands.
void ConferirNome(std::string_view nome) {
    const bool posix = Aceito(nome, false);
    const bool windows = Aceito(nome, true);
    Exigir(!windows || posix);  // Windows only adds rules
    if (posix) {
        Exigir(!nome.empty() && nome != "." && nome != "..");
        Exigir(nome.find_first_of("/\\:") == std::string_view::npos && !TemControle(nome));
        const auto pasta = std::filesystem::path("pasta");
        Exigir(CaminhoNaPasta(pasta, nome).parent_path() == pasta);
    }
    if (windows) {
        Exigir(nome.find_first_of("<>\"|?*") == std::string_view::npos);
        Exigir(nome.back() != '.' && nome.back() != ' ');
    }
}

// Each part PartesDaEntrada yields must pass the file-name rules of the same system; a path it
// refuses by throwing is simply skipped.
void ConferirEntrada(std::string_view caminho, bool regrasDoWindows) {
    try {
        for (const auto& parte : PartesDaEntrada(caminho, regrasDoWindows)) {
            Exigir(Aceito(parte, regrasDoWindows));
        }
    } catch (const std::runtime_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    ConferirNome(texto);
    ConferirEntrada(texto, false);
    ConferirEntrada(texto, true);
    return 0;
}
