/*
 * Runs the one-argument ValidarNomeDeArquivo against names that Windows refuses or accepts.
 * Reserved device names in any case, even with a space or an extension after them, must throw
 * std::runtime_error. So must trailing dots or spaces, drive-relative names, either separator and
 * "..". Look-alikes such as COM10 or CONSOLE must pass.
 */
#include "install/NomeDeArquivo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TCasoDeNome {
    std::string Nome;
    bool Valido;
};

// Built for Windows, the one-argument form must apply the Windows rules.
TEST(NomesNoWindows, RegrasDoWindowsSaoAsDoSistema) {
    const std::vector<TCasoDeNome> casos = {
        {"driver-epson-tm-t20.zip", true},
        {"COM10.txt", true},
        {"CONSOLE.exe", true},
        {"CON", false},
        {"nul.txt", false},
        {"Aux .log", false},
        {"com1", false},
        {"LPT9.zip", false},
        {"setup.exe.", false},
        {"setup.exe ", false},
        {"C:setup.exe", false},
        {"pasta\\setup.exe", false},
        {"pasta/setup.exe", false},
        {"..", false},
    };
    for (const auto& caso : casos) {
        if (caso.Valido) {
            // Each case's name is streamed into the failure message, so a failing case shows which
            // name it was.
            EXPECT_NO_THROW(ValidarNomeDeArquivo(caso.Nome)) << caso.Nome;
        } else {
            EXPECT_THROW(ValidarNomeDeArquivo(caso.Nome), std::runtime_error) << caso.Nome;
        }
    }
}

}  // namespace
