#pragma once

#include <string>
#include <string_view>

// "erp_update" plus the extension of the release's first file name, dot included, or ".zip"
// when it has none. Only the part after the last separator of either kind counts.
std::string NomeDoPacote(std::string_view nomeDoPrimeiroArquivo);
