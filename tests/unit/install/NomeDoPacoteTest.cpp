/*
 * Checks that NomeDoPacote names the package erp_update plus the last extension of the final path
 * component, keeping its case, and falls back to .zip when there is none.
 */
#include "install/NomeDoPacote.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(NomeDoPacote, ExtensaoDoNomeDoArquivoOuZip) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"Tervalo-1.2.zip", "erp_update.zip"},
        {"Server.exe", "erp_update.exe"},
        {"PACOTE.ZIP", "erp_update.ZIP"},
        {"pacote.tar.gz", "erp_update.gz"},
        {"Tervalo", "erp_update.zip"},
        {"", "erp_update.zip"},
        {"versao.1.2/Tervalo", "erp_update.zip"},
        {"versao.1.2\\Tervalo", "erp_update.zip"},
        {"pasta.d/setup.exe", "erp_update.exe"},
    };
    for (const auto& [nome, pacote] : casos) {
        EXPECT_EQ(NomeDoPacote(nome), pacote) << nome;
    }
}

}  // namespace
