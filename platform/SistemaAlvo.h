#pragma once

#include <optional>
#include <string_view>

enum class TSistemaAlvo { Windows, Linux };

TSistemaAlvo SistemaAtual();
std::optional<TSistemaAlvo> SistemaPorNome(std::string_view nome);  // "windows", "linux"

// Which file of a manager build is the program for that system, by its lower-cased name:
// a Linux build must never be offered a Windows executable.
bool EhProgramaDoGerenciador(TSistemaAlvo alvo, std::string_view nomeMinusculo);
