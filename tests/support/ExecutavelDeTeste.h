#pragma once

#include <string>
#include <string_view>

// The smallest PE32+ file the loader's resource walk accepts: one .rsrc section holding a
// VS_VERSIONINFO whose file version is `versao` ("2.1.0.0"; missing parts read 0). Tests that
// need an installed Tervalo.exe of a known version, and the reader's hostile variations, start
// from it.
std::string ExecutavelComVersao(std::string_view versao);

// Where the fields a hostile file would lie about sit in ExecutavelComVersao's bytes.
namespace PosicaoNoExecutavel {
inline constexpr std::size_t kInicioDoPe = 0x3C;  // e_lfanew
inline constexpr std::size_t kSecoes = 64 + 6;    // NumberOfSections
inline constexpr std::size_t kDiretorioDeRecursos = 64 + 24 + 112 + 16;
inline constexpr std::size_t kSecao = 64 + 24 + 240;  // the section header
inline constexpr std::size_t kRecursos = 0x200;       // the resource tree's root
inline constexpr std::size_t kVersaoInfo = kRecursos + 88;
}  // namespace PosicaoNoExecutavel
