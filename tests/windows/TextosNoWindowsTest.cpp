#include "net/TCausaDaFalha.h"
#include "tests/support/TPastaTemporaria.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void EsperarCausa(const std::error_code& erro, TCausaDaFalha causa) {
    ASSERT_TRUE(erro);
    EXPECT_EQ(CausaDoSistema(erro), causa) << erro.value() << " " << erro.message();
    EXPECT_TRUE(TextoDaFalhaDoSistema(erro).starts_with(TextoDaFalha(causa, "") + " ("));
}

// A file held open without sharing, as the running suite or an antivirus holds one, when a
// finished download is renamed over it. The MinGW runtime reports the sharing violation as
// EACCES, so the text must name both causes; the system's own code means in use.
TEST(TextosNoWindows, ArquivoAbertoPorOutroProgramaDizQueEstaEmUso) {
    const TPastaTemporaria pasta;
    const auto preso = pasta.Caminho() / "Tervalo.exe";
    const auto novo = pasta.Caminho() / "novo.exe";
    std::ofstream(preso) << "velho";
    std::ofstream(novo) << "novo";
    const HANDLE handle = CreateFileW(preso.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    std::error_code erro;
    std::filesystem::rename(novo, preso, erro);
    CloseHandle(handle);
    EsperarCausa(erro, TCausaDaFalha::PermissaoNegada);
    EXPECT_NE(TextoDaFalhaDoSistema(erro).find("Tervalo em execução ou um antivírus"),
              std::string::npos);
    EsperarCausa(std::error_code(ERROR_SHARING_VIOLATION, std::system_category()),
                 TCausaDaFalha::ArquivoEmUso);
}

TEST(TextosNoWindows, PastaQueNaoExiste) {
    const TPastaTemporaria pasta;
    const auto origem = pasta.Caminho() / "origem.txt";
    std::ofstream(origem) << "x";
    std::error_code erro;
    std::filesystem::copy_file(origem, pasta.Caminho() / "nao-existe" / "x.txt", erro);
    EsperarCausa(erro, TCausaDaFalha::CaminhoNaoEncontrado);
}

}  // namespace
