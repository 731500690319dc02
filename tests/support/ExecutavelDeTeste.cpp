/*
 * Builds, in a zero-filled buffer, the PE32+ image whose offsets PosicaoNoExecutavel names: DOS
 * and PE headers, one section pointing at a resource tree, and a version block holding versao.
 * Por16 and Por32 write little-endian fields, Pasta writes each level of the tree, and Partes
 * turns the version text into four numbers.
 */
#include "tests/support/ExecutavelDeTeste.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

void Por16(std::string& bytes, std::size_t posicao, std::uint32_t valor) {
    bytes[posicao] = static_cast<char>(valor & 0xFF);
    bytes[posicao + 1] = static_cast<char>((valor >> 8) & 0xFF);
}

void Por32(std::string& bytes, std::size_t posicao, std::uint32_t valor) {
    Por16(bytes, posicao, valor & 0xFFFF);
    Por16(bytes, posicao + 2, valor >> 16);
}

// Digits accumulate into the current part and each dot moves on to the next, so "2.1" gives
// {2,1,0,0}; any part past the fourth is ignored.
std::array<std::uint32_t, 4> Partes(std::string_view versao) {
    std::array<std::uint32_t, 4> partes{};
    std::size_t i = 0;
    for (const char c : versao) {
        if (c == '.') {
            ++i;
        } else if (i < partes.size()) {
            partes[i] = partes[i] * 10 + static_cast<std::uint32_t>(c - '0');
        }
    }
    return partes;
}

// One folder of the resource tree with a single id entry.
void Pasta(std::string& bytes, std::size_t posicao, std::uint32_t id, std::uint32_t destino) {
    // The count of id entries at offset 14 is 1. The single entry follows with its id at 16 and
    // its target at 20, where the high bit marks a subfolder.
    Por16(bytes, posicao + 14, 1);
    Por32(bytes, posicao + 16, id);
    Por32(bytes, posicao + 20, destino);
}

}  // namespace

std::string ExecutavelComVersao(std::string_view versao) {
    namespace P = PosicaoNoExecutavel;
    constexpr std::uint32_t kRva = 0x1000;
    constexpr std::uint32_t kSubpasta = 0x80000000;
    // An 88-byte tree made of three 24-byte folders and a 16-byte leaf, followed by the 92-byte
    // version block.
    constexpr std::size_t kTamanhoDosRecursos = 88 + 92;
    std::string bytes(P::kRecursos + 0x200, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Por32(bytes, P::kInicioDoPe, 64);
    bytes.replace(64, 4, std::string("PE\0\0", 4));
    Por16(bytes, 64 + 4, 0x8664);  // x86-64
    Por16(bytes, P::kSecoes, 1);
    Por16(bytes, 64 + 20, 240);  // the optional header, with its 16 directories
    Por16(bytes, 64 + 22, 0x22);
    Por16(bytes, 64 + 24, 0x20B);     // PE32+
    Por32(bytes, 64 + 24 + 108, 16);  // NumberOfRvaAndSizes
    Por32(bytes, P::kDiretorioDeRecursos, kRva);
    Por32(bytes, P::kDiretorioDeRecursos + 4, kTamanhoDosRecursos);
    bytes.replace(P::kSecao, 5, ".rsrc");
    Por32(bytes, P::kSecao + 8, kTamanhoDosRecursos);
    Por32(bytes, P::kSecao + 12, kRva);
    Por32(bytes, P::kSecao + 16, 0x200);
    // Raw data at file offset kRecursos maps to kRva, so RVA kRva + 88 lands on file offset
    // kVersaoInfo.
    Por32(bytes, P::kSecao + 20, P::kRecursos);

    Pasta(bytes, P::kRecursos, 16, kSubpasta | 24);      // RT_VERSION
    Pasta(bytes, P::kRecursos + 24, 1, kSubpasta | 48);  // its name
    Pasta(bytes, P::kRecursos + 48, 0x409, 72);          // its language, a leaf
    Por32(bytes, P::kRecursos + 72, kRva + 88);
    Por32(bytes, P::kRecursos + 76, 92);

    const std::size_t info = P::kVersaoInfo;
    Por16(bytes, info, 92);
    Por16(bytes, info + 2, 52);
    const std::u16string chave = u"VS_VERSION_INFO";
    for (std::size_t i = 0; i < chave.size(); ++i) {
        Por16(bytes, info + 6 + i * 2, chave[i]);
    }
    const auto partes = Partes(versao);
    Por32(bytes, info + 40, 0xFEEF04BD);
    Por32(bytes, info + 44, 0x10000);
    Por32(bytes, info + 48, partes[0] << 16 | partes[1]);
    Por32(bytes, info + 52, partes[2] << 16 | partes[3]);
    Por32(bytes, info + 56, partes[0] << 16 | partes[1]);  // the product's, the same
    Por32(bytes, info + 60, partes[2] << 16 | partes[3]);
    return bytes;
}
