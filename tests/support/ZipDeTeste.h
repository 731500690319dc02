#pragma once

// Sample ZIP packages for the tests that install them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TEntradaDeTeste {
    std::string Caminho;   // UTF-8, stored as given; ending in '/' makes a folder
    std::string Conteudo;  // with Atalho set: ignored
    std::string Atalho{};  // target of a symbolic link
};

// Writes a ZIP with libarchive's own writer.
void CriarZip(const std::filesystem::path& arquivo, const std::vector<TEntradaDeTeste>& entradas);

// One entry of a ZIP written byte by byte, for what libarchive's writer will not produce:
// devices, FIFOs, a NUL in a name, a wrong CRC, sizes that lie, data shared by many entries.
struct TEntradaCrua {
    std::string Caminho;        // bytes as stored
    std::string Dados;          // as stored: raw deflate when Comprimido
    std::uint32_t Crc = 0;      // of the uncompressed bytes
    std::uint64_t Tamanho = 0;  // uncompressed, as declared
    bool Comprimido = false;
    std::uint32_t ModoUnix = 0100644;  // S_IFCHR | 0644 makes a character device
};

// Stored as is, with its true CRC and size.
TEntradaCrua EntradaCrua(std::string caminho, const std::string& conteudo,
                         std::uint32_t modoUnix = 0100644);
// Deflated, with its true CRC and size.
TEntradaCrua EntradaComprimida(std::string caminho, const std::string& conteudo);

// Sizes are written as ZIP64 when they pass 32 bits.
void CriarZipCru(const std::filesystem::path& arquivo, const std::vector<TEntradaCrua>& entradas);
