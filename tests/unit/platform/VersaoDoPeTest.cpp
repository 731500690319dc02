#include "platform/VersaoAtual.h"
#include "platform/VersaoDoPe.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/ExecutavelDeTeste.h"
#include "tests/support/TPastaTemporaria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;
namespace P = PosicaoNoExecutavel;

namespace {

// Reads from memory and keeps count, so a test sees how much a walk asked for.
struct TLeitorContado {
    std::string Bytes;
    int Leituras = 0;
    std::size_t MaiorLeitura = 0;

    std::optional<std::string> Versao() {
        return VersaoDoPe([this](std::uint64_t posicao, std::span<unsigned char> destino) {
            ++Leituras;
            MaiorLeitura = std::max(MaiorLeitura, destino.size());
            if (posicao > Bytes.size() || destino.size() > Bytes.size() - posicao) {
                return false;
            }
            std::memcpy(destino.data(), Bytes.data() + posicao, destino.size());
            return true;
        });
    }
};

void Por32(std::string& bytes, std::size_t posicao, std::uint32_t valor) {
    for (int i = 0; i < 4; ++i) {
        bytes[posicao + i] = static_cast<char>((valor >> (8 * i)) & 0xFF);
    }
}

std::optional<std::string> VersaoDe(std::string bytes) {
    TLeitorContado leitor{std::move(bytes)};
    auto versao = leitor.Versao();
    EXPECT_LE(leitor.Leituras, kLeiturasDoPe);
    EXPECT_LE(leitor.MaiorLeitura, kMaiorLeituraDoPe);
    return versao;
}

}  // namespace

// Linked by MinGW's windres and gcc, as the shop's executables are.
TEST(VersaoDoPe, ExecutaveisReaisDoMingw) {
#ifndef KORVANE_PASTA_DOS_PE
    GTEST_SKIP() << "no MinGW-w64 windres and gcc";
#else
    const fs::path pasta = KORVANE_PASTA_DOS_PE;
    const struct {
        const char* Nome;
        std::optional<std::string> Versao;
    } casos[] = {
        {"com-versao-64.exe", "2.1.0.7"},
        {"sem-recurso-64.exe", std::nullopt},
        {"com-versao-32.exe", "2.1.0.7"},
        {"sem-recurso-32.exe", std::nullopt},
    };
    for (const auto& caso : casos) {
        if (!fs::exists(pasta / caso.Nome)) {
            continue;  // the 32-bit toolchain is optional
        }
        EXPECT_EQ(VersaoDoArquivo(pasta / caso.Nome), caso.Versao) << caso.Nome;
        // A copy cut anywhere reads the version only when the resource survived the cut, and
        // none within the headers.
        const std::string bytes = Ler(pasta / caso.Nome);
        for (std::size_t tamanho = 0; tamanho < bytes.size(); tamanho += 251) {
            const auto versao = VersaoDe(bytes.substr(0, tamanho));
            EXPECT_TRUE(versao == std::nullopt || (tamanho > 1024 && versao == caso.Versao))
                << caso.Nome << " " << tamanho;
        }
    }
#endif
}

TEST(VersaoDoPe, ArquivoSemVersaoNaoTemVersao) {
    const TPastaTemporaria pasta;
    Escrever(pasta.Caminho() / "vazio.exe", "");
    Escrever(pasta.Caminho() / "texto.exe", "MZ isto nao e um executavel");
    Escrever(pasta.Caminho() / "bom.exe", ExecutavelComVersao("2.0.3"));
    fs::create_directory(pasta.Caminho() / "pasta.exe");
    EXPECT_EQ(VersaoDoArquivo(pasta.Caminho() / "bom.exe"), "2.0.3.0");
    for (const char* nome : {"vazio.exe", "texto.exe", "pasta.exe", "ausente.exe"}) {
        EXPECT_EQ(VersaoDoArquivo(pasta.Caminho() / nome), std::nullopt) << nome;
    }
}

TEST(VersaoDoPe, ArquivoCortadoNaoTemVersao) {
    const std::string bytes = ExecutavelComVersao("65535.1.2.3");
    EXPECT_EQ(VersaoDe(bytes), "65535.1.2.3");
    const std::size_t fim = P::kVersaoInfo + 92;
    for (std::size_t tamanho = 0; tamanho < fim; ++tamanho) {
        EXPECT_EQ(VersaoDe(bytes.substr(0, tamanho)), std::nullopt) << tamanho;
    }
}

// Each field a hostile file could lie about, pointed outside the file, its section or the
// resource tree, or made to loop.
TEST(VersaoDoPe, CamposHostisNaoTemVersao) {
    const struct {
        std::size_t Posicao;
        std::uint32_t Valor;
    } casos[] = {
        {P::kInicioDoPe, 0xFFFFFFF0},
        {P::kSecoes - 2, 0xFFFF8664},  // 65535 sections
        {P::kDiretorioDeRecursos, 0xFFFFFFF0},
        {P::kDiretorioDeRecursos + 4, 16},  // a tree smaller than its own folders
        {P::kSecao + 16, 0x10},             // a section shorter than the tree
        {P::kSecao + 20, 0xFFFFFF00},
        {P::kRecursos + 12, 0xFFFF0000},       // 65535 id entries
        {P::kRecursos + 20, 0x80000000},       // the type entry points back at the root
        {P::kRecursos + 48 + 20, 0x80000000},  // the language is a folder again: a loop
        {P::kRecursos + 72, 0xFFFFFFF0},       // the data's RVA
        {P::kRecursos + 76, 40},               // the data shorter than its fixed part
        {P::kVersaoInfo + 40, 0xFEEF04BE},     // not the fixed info's signature
        {P::kVersaoInfo + 6, 0x00530057},      // another key
    };
    for (const auto& caso : casos) {
        std::string bytes = ExecutavelComVersao("2.1");
        Por32(bytes, caso.Posicao, caso.Valor);
        EXPECT_EQ(VersaoDe(bytes), std::nullopt) << std::hex << caso.Posicao;
    }
    // Whatever word is spoilt, the walk stays within its reads.
    for (std::size_t posicao = 0; posicao + 4 <= P::kVersaoInfo + 92; posicao += 2) {
        for (const std::uint32_t valor : {0u, 0xFFFFFFFFu, 0x80000018u}) {
            std::string bytes = ExecutavelComVersao("2.1");
            Por32(bytes, posicao, valor);
            VersaoDe(bytes);
        }
    }
}

// The version sits near the end of a file of more than 4 GB, most of it holes: found with a
// few reads, never the whole file.
TEST(VersaoDoPe, ArquivoEnormeLidoAosPoucos) {
    const TPastaTemporaria pasta;
    const fs::path arquivo = pasta.Caminho() / "Tervalo.exe";
    std::string bytes = ExecutavelComVersao("2.0.3.0");
    constexpr std::uint32_t kLonge = 0xF0000000;
    Por32(bytes, P::kSecao + 20, kLonge);
    {
        std::ofstream saida(arquivo, std::ios::binary);
        saida.write(bytes.data(), P::kRecursos);
        saida.seekp(kLonge);
        saida.write(bytes.data() + P::kRecursos,
                    static_cast<std::streamsize>(bytes.size() - P::kRecursos));
    }
    std::error_code erro;
    fs::resize_file(arquivo, 5ull << 30, erro);
    if (erro) {
        GTEST_SKIP() << "no sparse files here: " << erro.message();
    }
    EXPECT_EQ(VersaoDoArquivo(arquivo), "2.0.3.0");
}
