#pragma once

#include "install/TCacheDaLoja.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One file the cache holds, as its folder shows it.
struct TEntradaDaLoja {
    std::string Hex;
    std::uint64_t Tamanho = 0;  // the file's and its signature's
    std::filesystem::file_time_type UltimoUso{};
    bool Assinada = false;  // its .minisig is beside it
};

// The entries of cache, least recently used first: regular files named by 64 lower-case hex
// digits. Links, folders and anything else at such a name are not counted (whoever uses one
// discards it). None when the folder is missing; TErroDoNucleo with the system's failure
// when it cannot be read.
std::vector<TEntradaDaLoja> ListarEntradasDaLoja(const TCacheDaLoja& cache);

// The bytes entradas take.
std::uint64_t EspacoDasEntradas(const std::vector<TEntradaDaLoja>& entradas);
